# fuzz_player_sheet: PRD profile cards and PRW "(" data sheets through the
# dispatcher into the profile view and the data sheet, the mini mail written
# and sent from arbitrary texts, the windows run under a short mouse script.
tovi_fuzz_target(fuzz_player_sheet
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/player_sheet_fuzz.cpp
  LIBRARIES fuzz_harness)
