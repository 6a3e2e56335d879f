// Entry point of the core tests. Like the program, it takes the user's locale
// from the environment, so a run under a "," decimal locale shows that no
// number conversion depends on it.
#include <gtest/gtest.h>
#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
