# Station 2 played with the mouse from its first piece to the completed picture.
include(${CMAKE_CURRENT_LIST_DIR}/Recorded.cmake)
recorded_game(complete-station2 EXPECT "\ncompleted 1\n" SHOTS)
