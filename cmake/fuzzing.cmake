# Fuzzing (-DVANTOREL_FUZZ=ON, clang only): the targets of tests/fuzz/ are
# driven by libFuzzer. Every library is built with the coverage
# instrumentation libFuzzer steers by, and with AddressSanitizer and UBSan so
# that any fault stops the run; scripts/fuzz configures such a tree.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VANTOREL_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
