// The text script reader: books, their lines as read, names cut to the
// field, scripts and books cut off by the end of the data, the lookup, and
// the director's two ways of showing a book.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "overlay/scene_text.h"
#include "overlay/text_book.h"
#include "resources/scoped_data_archive.h"
#include "state/settings.h"

namespace {

using archive_test::ScopedDataArchive;
using Lines = std::vector<std::string>;

struct ExpectedBook {
  std::string name;
  Lines lines;
};

// One script fed to the reader and the books it must yield, in order.
struct ReaderCase {
  const char* what;
  std::string script;
  std::vector<ExpectedBook> books;
};

TEST(TextBookReaderTest, ReadsBooksAsTheScriptHasThem) {
  // The cases pin the line rules: leading spaces are dropped but tabs kept, carriage returns are
  // dropped, and empty and trailing-space lines stay as read. Keywords count only between books,
  // and END_TEXT matches as a prefix.
  const ReaderCase cases[] = {
      {"two books", "text earth\nEarth\nThird planet\ntxtend\ntext mars\nMars\ntxtend\nEND_TEXT\n",
       {{"earth", {"Earth", "Third planet"}}, {"mars", {"Mars"}}}},
      {"lines as read: empty ones kept, leading spaces and carriage returns dropped",
       "text venus\r\n   Venus\r\n\r\n\tHot\r\nsp  aced  \r\ntxtend\r\nEND_TEXT\r\n",
       {{"venus", {"Venus", "", "\tHot", "sp  aced  "}}}},
      {"keywords inside a book are text", "text sun\ntext moon\nEND_TEXT\ntxtend\nEND_TEXT\n",
       {{"sun", {"text moon", "END_TEXT"}}}},
      {"lines between books are skipped", "junk\n\ntext a\nA\ntxtend\nmore junk\ntext b\ntxtend\nEND_TEXT\n",
       {{"a", {"A"}}, {"b", {}}}},
      {"END_TEXT ends the script", "text a\ntxtend\nEND_TEXT\ntext b\ntxtend\n", {{"a", {}}}},
      {"END_TEXT is a prefix match", "text a\ntxtend\nEND_TEXTS\ntext b\ntxtend\n", {{"a", {}}}},
      {"no END_TEXT: the script ends with the data", "text a\nA\ntxtend\ntext b\nB\ntxtend\n",
       {{"a", {"A"}}, {"b", {"B"}}}},
      {"no txtend: the book ends with the data", "text a\nA\ntxtend\ntext b\nB1\n\nB2",
       {{"a", {"A"}}, {"b", {"B1", "", "B2"}}}},
      {"a last line without a line feed", "text a\nA\ntxtend", {{"a", {"A"}}}},
      {"names are cut to 15 characters", "text abcdefghijklmnopqrstuvwxyz extra\nX\ntxtend\n",
       {{"abcdefghijklmno", {"X"}}}},
      {"a book without a name", "text\nX\ntxtend\n", {{"", {"X"}}}},
      {"an empty script", "", {}},
  };
  for (const ReaderCase& c : cases) {
    // Each case gets its own archive holding only etext.txt, so no case sees another's script.
    ScopedDataArchive archive({{"etext.txt", c.script}});
    TextBookList books;
    loadTextBooks(books, "etext.txt");
    // An ASSERT, so a wrong book count stops the whole test at that case.
    ASSERT_EQ(books.size(), c.books.size()) << c.what;
    for (std::size_t i = 0; i < books.size(); ++i) {
      EXPECT_EQ(books[i]->name, c.books[i].name) << c.what;
      EXPECT_EQ(books[i]->lines, c.books[i].lines) << c.what << ", book " << i;
    }
  }
}

TEST(TextBookReaderTest, ScriptsOfEmptyLinesOrBooksAreCutAtTheirBounds) {
  // 300 empty lines are cut to 256 kept lines. The book "long" takes the first of the 1024 slots,
  // leaving room for b0 through b1022, so b1023 onward is dropped.
  std::string script = "text long\n" + std::string(300, '\n') + "txtend\n";
  for (int i = 0; i < 1100; ++i) script += "text b" + std::to_string(i) + "\ntxtend\n";
  ScopedDataArchive archive({{"etext.txt", script + "END_TEXT\n"}});
  TextBookList books;
  loadTextBooks(books, "etext.txt");
  ASSERT_EQ(books.size(), 1024u);
  EXPECT_EQ(books[0]->lines.size(), 256u);
  EXPECT_STREQ(books.back()->name, "b1022");
}

TEST(TextBookReaderTest, ANewBookHasTheDisplayDefaults) {
  ScopedDataArchive archive({{"mtext.txt", "text io\nIo\ntxtend\n"}});
  TextBookList books;
  loadTextBooks(books, "mtext.txt");
  ASSERT_EQ(books.size(), 1u);
  const TextBook& book = *books[0];
  // These are the values every freshly read book starts with, before the director sets anything.
  EXPECT_EQ(book.x, 40.0f);
  EXPECT_EQ(book.y, 560.0f);
  EXPECT_EQ(book.showTime, 10.0f);
  EXPECT_FALSE(book.visible);
  EXPECT_TRUE(book.appearing);
  EXPECT_FALSE(book.windowed);
  EXPECT_EQ(book.panelWidth, 320.0f);
  EXPECT_EQ(book.panelHeight, 180.0f);
  EXPECT_EQ(book.fullWidth, 320.0f);
  EXPECT_EQ(book.fullHeight, 180.0f);
}

// A script the archive lacks is no error; the list just stays empty.
TEST(TextBookReaderTest, AMissingScriptGivesNoBooks) {
  ScopedDataArchive archive({{"other.txt", "text a\ntxtend\n"}});
  TextBookList books;
  loadTextBooks(books, "etext.txt");
  EXPECT_TRUE(books.empty());
}

TEST(TextBookReaderTest, TheSettingChoosesTheUnits) {
  ScopedDataArchive archive({{"etext.txt", "text miles\ntxtend\n"}, {"mtext.txt", "text km\ntxtend\n"}});
  const std::uint8_t saved = settings::English;
  // English = 1 reads etext.txt and English = 0 reads mtext.txt. Each book's name tells which file
  // was read. The global list is cleared before each load, and the setting and list are put back
  // afterwards.
  for (const auto& [english, name] : {std::pair{1, "miles"}, std::pair{0, "km"}}) {
    settings::English = static_cast<std::uint8_t>(english);
    textBooks.clear();
    loadTextBooks();
    ASSERT_EQ(textBooks.size(), 1u) << english;
    EXPECT_STREQ(textBooks[0]->name, name);
  }
  settings::English = saved;
  textBooks.clear();
}

TEST(TextBookReaderTest, FindsTheFirstBookOfTheExactName) {
  ScopedDataArchive archive(
      {{"etext.txt", "text earth\nfirst\ntxtend\ntext Earth\ntxtend\ntext earth\nsecond\ntxtend\n"}});
  TextBookList books;
  loadTextBooks(books, "etext.txt");
  ASSERT_EQ(books.size(), 3u);
  // The lookup is exact and case-sensitive, with no prefix matches. With duplicate names the first
  // book wins, so books[2] is never returned.
  EXPECT_EQ(findTextBook(books, "earth"), books[0].get());
  EXPECT_EQ(findTextBook(books, "Earth"), books[1].get());
  EXPECT_EQ(findTextBook(books, "eart"), nullptr);
  EXPECT_EQ(findTextBook(books, "earths"), nullptr);
  EXPECT_EQ(findTextBook(TextBookList{}, "earth"), nullptr);
}

class SceneTextTest : public ::testing::Test {
 protected:
  // Index 0 is mars and index 1 is earth; snprintf bounds each name by the book's name capacity.
  void SetUp() override {
    for (const char* name : {"mars", "earth"}) {
      textBooks.push_back(std::make_unique<TextBook>());
      std::snprintf(textBooks.back()->name, TextBook::kNameCapacity, "%s", name);
    }
  }
  void TearDown() override {
    // currentText points into textBooks, so it is cleared before the books it may point at.
    currentText = nullptr;
    textBooks.clear();
  }
};

TEST_F(SceneTextTest, TimedTextsUnfoldHiddenOrFoldAwayShown) {
  // Passing true starts the book hidden and appearing. Passing false shows it at once and not
  // appearing. Either way, showTime is overwritten.
  showSceneTextTimed("earth", true, 15.0f);
  ASSERT_EQ(currentText, textBooks[1].get());
  EXPECT_FALSE(currentText->visible);
  EXPECT_TRUE(currentText->appearing);
  EXPECT_EQ(currentText->showTime, 15.0f);

  showSceneTextTimed("earth", false, 2.0f);
  EXPECT_TRUE(currentText->visible);
  EXPECT_FALSE(currentText->appearing);
  EXPECT_EQ(currentText->showTime, 2.0f);
}

TEST_F(SceneTextTest, AWindowedTextStaysWindowed) {
  showSceneTextWindowed("mars", 10.0f, 20.0f);
  ASSERT_EQ(currentText, textBooks[0].get());
  EXPECT_TRUE(currentText->windowed);
  EXPECT_EQ(currentText->windowStart, 10.0f);
  EXPECT_EQ(currentText->windowEnd, 20.0f);
  showSceneTextTimed("mars", true, 15.0f);
  EXPECT_TRUE(textBooks[0]->windowed) << "nothing clears the windowed mode";
}

TEST_F(SceneTextTest, ANameNoBookHasLeavesTheSceneWithoutText) {
  // An unknown name sets currentText to null even after a book was shown. A windowed call with an
  // unknown name marks no book windowed.
  showSceneTextTimed("earth", true, 15.0f);
  showSceneTextTimed("sun", true, 15.0f);
  EXPECT_EQ(currentText, nullptr);
  showSceneTextTimed("earth", true, 15.0f);
  showSceneTextWindowed("jupiter", 1.0f, 2.0f);
  EXPECT_EQ(currentText, nullptr);
  EXPECT_FALSE(textBooks[1]->windowed);
}

}  // namespace
