/*
 * Passes the command line to RunApplication and exits with its result.
 */
#include "shell/application.hpp"

int main(int argc, char** argv)
{
    return distorsia::app::RunApplication(argc, argv);
}
