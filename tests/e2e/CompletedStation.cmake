# Station 2 played with the mouse from its first piece to the completed picture.
include(${CMAKE_CURRENT_LIST_DIR}/Recorded.cmake)
recorded_game(complete-station2 EXPECT "\ncompleted 1\n" SHOTS)
# Its record: the completion's score and puts.
expect_records_of("${RECORDED_STATE}" 1)
# The same game again on the same data, after a restart: counted, its figures no better.
game(0 err ARGS --headless --data-dir "${WORK}/data1" --replay "${CMAKE_CURRENT_LIST_DIR}/recordings/complete-station2.txt")
expect_records_of("${RECORDED_STATE}" 2)
