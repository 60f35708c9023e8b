# fuzz_mail_messages: the mail, address-book, family-roster and mini-mail
# messages through the dispatcher into the mail store and its files.
tovi_fuzz_target(fuzz_mail_messages
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mail_messages_fuzz.cpp
  LIBRARIES fuzz_harness)
