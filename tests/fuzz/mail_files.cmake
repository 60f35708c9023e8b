# fuzz_mail_files: "mail.dat" and "guildmail.dat" of any content and size
# read into the mail images, queried and written back.
tovi_fuzz_target(fuzz_mail_files
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mail_files_fuzz.cpp
  LIBRARIES fuzz_harness)
