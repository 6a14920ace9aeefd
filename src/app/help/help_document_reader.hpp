#pragma once
// Reads the help document's bytes into a new text document, away from the GUI thread when the
// document is large, so that the program keeps answering while it is read. The document comes
// back on the GUI thread, ready for the help window to show; its layout is then Qt's, which
// lays a document out a step at a time between events.
#include <QByteArray>
#include <QFont>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QTextDocument;

namespace distorsia::app {

// The help text is never narrower than this, in pixels (the help window's minimum size sees
// to it): a document is measured at this width, where it is tallest.
inline constexpr double NarrowestHelpTextWidth = 200;
// The tallest help document kept, in pixels at that width: half of what Qt's layout can place
// (8,388,607 pixels), so that a screen whose fonts take twice as many pixels still lays it out.
// The help text is editable, so it cannot be zoomed.
inline constexpr double MaxHelpDocumentHeight = 4'000'000;
// The most characters a help document keeps: about forty printed pages, three times the
// program's own help. Qt lays out what is shown a few hundred thousand characters a step
// between events; a step of this size keeps the window answering within a fraction of a second,
// and reading stops there too.
inline constexpr int MaxHelpDocumentCharacters = 100'000;

// The document of `bytes` (RTF, or plain text), with `font` as its default font; cut with a
// note where it would be taller than MaxHelpDocumentHeight or hold more than
// MaxHelpDocumentCharacters.
std::unique_ptr<QTextDocument> ReadHelpDocument(const QByteArray& bytes, const QFont& font);

class HelpDocumentReader : public QObject {
    Q_OBJECT
public:
    // `show` receives each document read, on this object's thread.
    using ShowDocument = std::function<void(std::unique_ptr<QTextDocument>)>;

    // Documents up to this size are read at once on the calling thread: a help page of a few
    // tens of kilobytes takes milliseconds, and appears with its window as it always did.
    static constexpr qsizetype ReadOnTheSpotBytes = 64 * 1024;

    explicit HelpDocumentReader(ShowDocument show, QObject* parent = nullptr);
    // Waits for a reading under way: the thread must not outlive the application's fonts.
    ~HelpDocumentReader() override;

    // Reads bytes and hands the document to `show`: at once when they are small, otherwise
    // later from another thread. A reading still under way is forgotten: only the document of
    // the last call is shown. A failure (memory) goes to the error box.
    void Read(QByteArray bytes, const QFont& font);

    // Whether a document is being read on the other thread.
    bool IsReading() const { return reading_; }

private:
    void Deliver(std::uint64_t reading, const std::shared_ptr<std::unique_ptr<QTextDocument>>& document,
                 const std::exception_ptr& failure);

    ShowDocument show_;
    QThreadPool pool_;           // one thread, so that readings never overlap
    std::uint64_t lastReading_ = 0;
    bool reading_ = false;
};

} // namespace distorsia::app
