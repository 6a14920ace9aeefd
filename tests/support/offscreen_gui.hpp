#pragma once
// Fonts and text documents need a GUI application: GoogleTest programs that use them install
// this environment, which runs one on the offscreen platform.
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace distorsia::testing {

class OffscreenGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "distorsia_test";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete application_; }

private:
    QGuiApplication* application_ = nullptr;
};

} // namespace distorsia::testing
