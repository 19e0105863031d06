# Station 45 lost: a few puts, then the time bar runs out three times.
include(${CMAKE_CURRENT_LIST_DIR}/Recorded.cmake)
recorded_game(gameover-station45 EXPECT "\ncompleted 0\nlives 0\n" SHOTS)
# Its record: a game played, none completed.
expect_records_of("${RECORDED_STATE}" 1)
