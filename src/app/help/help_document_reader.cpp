#include "help/help_document_reader.hpp"

#include "help/document_height.hpp"

#include "dialogs/user_dialogs.hpp"
#include "rtf/document_loader.hpp"

#include <QTextDocument>
#include <QThread>

#include <exception>
#include <string_view>
#include <utility>

namespace distorsia::app {

std::unique_ptr<QTextDocument> ReadHelpDocument(const QByteArray& bytes, const QFont& font)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    // Counted as it is read: a document far too tall is read no further than its cut.
    HeightCut cut(*document, {NarrowestHelpTextWidth, MaxHelpDocumentHeight,
                              QString::fromUtf8("[Le document d'aide est trop long pour être affiché en entier : "
                                                "il est coupé ici.]"),
                              MaxHelpDocumentCharacters});
    rtf::LoadDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), *document,
                      [&cut] { return cut.CountFinishedBlocks(); });
    cut.Finish();
    return document;
}

HelpDocumentReader::HelpDocumentReader(ShowDocument show, QObject* parent)
    : QObject(parent), show_(std::move(show))
{
    pool_.setMaxThreadCount(1);
}

HelpDocumentReader::~HelpDocumentReader()
{
    pool_.clear();
    pool_.waitForDone();
}

void HelpDocumentReader::Read(QByteArray bytes, const QFont& font)
{
    const std::uint64_t reading = ++lastReading_;
    if (bytes.size() <= ReadOnTheSpotBytes) {
        reading_ = false;
        show_(ReadHelpDocument(bytes, font));
        return;
    }
    reading_ = true;
    pool_.clear(); // a reading queued behind the running one is already out of date
    QThread* const home = thread();
    pool_.start([this, reading, home, bytes = std::move(bytes), font] {
        // Shared only so that the queued call can be copied; Deliver takes the document out.
        auto document = std::make_shared<std::unique_ptr<QTextDocument>>();
        std::exception_ptr failure;
        try {
            *document = ReadHelpDocument(bytes, font);
            // Only the thread an object lives in may hand it on.
            (*document)->moveToThread(home);
        } catch (...) {
            document->reset();
            failure = std::current_exception();
        }
        // Queued to this object: the destructor waits for this task, and a call still queued
        // when the object goes is dropped with the document it holds.
        QMetaObject::invokeMethod(
            this, [this, reading, document, failure] { Deliver(reading, document, failure); },
            Qt::QueuedConnection);
    });
}

void HelpDocumentReader::Deliver(std::uint64_t reading, const std::shared_ptr<std::unique_ptr<QTextDocument>>& document,
                                 const std::exception_ptr& failure)
{
    if (reading != lastReading_)
        return; // a later reading replaced this one
    reading_ = false;
    if (failure)
        ReportFailure(failure);
    else
        RunHandler([&] { show_(std::move(*document)); });
}

} // namespace distorsia::app
