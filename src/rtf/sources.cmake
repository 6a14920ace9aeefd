# The RTF reader's sources, shared by its library and by the fuzzing harness (fuzz/), which
# compiles them again with the fuzzer's instrumentation.
set(DISTORSIA_RTF_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/block_splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/code_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtf_lexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rtf_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_text.cpp)
