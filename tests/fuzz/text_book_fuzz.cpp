// Any bytes as a text script ("etext.txt"): its books, each found by its
// name, with a terminated name and lines no longer than a script line.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "overlay/text_book.h"
#include "world/world_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeDataArchive("etext.txt", data, size);
  TextBookList books;
  loadTextBooks(books, "etext.txt");
  for (const auto& book : books) {
    if (std::memchr(book->name, '\0', sizeof book->name) == nullptr || findTextBook(books, book->name) == nullptr)
      __builtin_trap();
    for (const std::string& line : book->lines)
      if (line.size() >= kScriptLineCapacity) __builtin_trap();
  }
  return 0;
}
