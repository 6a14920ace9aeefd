// The entry of the benchmarks that drive the windows: offscreen, with boxes that never block.
#include "dialogs/user_dialogs.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class SilentDialogs : public distorsia::app::UserDialogs {
public:
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SilentDialogs silent;
    distorsia::app::InstallDialogs(silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
