// Feeds arbitrary bytes to the help window's reading path (RTF, or plain text when the bytes do
// not start as RTF) and lays the resulting document out at the help window's width, so that a
// crash, a hang or a memory blow-up anywhere between the bytes and the screen is found here.
#include "rtf/document_loader.hpp"
#include "rtf/rtf_reader.hpp"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
QGuiApplication* application = nullptr;
long runs = 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QTextDocument document;
    distorsia::rtf::LoadDocument(bytes, document);
    // Both readings, whatever the first bytes are.
    if (!distorsia::rtf::StartsAsRtf(bytes)) {
        QTextDocument rich;
        distorsia::rtf::ReadRtf(bytes, rich);
        rich.setTextWidth(680);
        (void)rich.size();
    }
    document.setTextWidth(680);
    (void)document.size();
    (void)document.toPlainText();
    // Qt trims its font caches from timer events; the program's event loop runs them, here they are run by hand.
    if (++runs % 256 == 0)
        QCoreApplication::processEvents();
    return 0;
}
