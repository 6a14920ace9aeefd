#pragma once
// TForm2, the quick-help window: created hidden at start-up, shown modeless by "Aide" of the
// main window, only hidden when closed. Each time it goes from hidden to visible it reloads the
// help document "aideR.rtf", so it always shows the file as it is on disk.
#include <QString>
#include <QWidget>

#include <memory>

class QTextDocument;
class QTextEdit;

namespace distorsia::app {

class HelpDocumentReader;

// The help document's name, looked up in the working directory first.
inline constexpr const char* HelpDocumentName = "aideR.rtf";

// Where the help document is found: the working directory first, as the program always did;
// then beside the program, then in the install's data folder (share/distorsia beside bin), so
// that the help also opens when a desktop menu starts the program from another folder.
// Returns an empty text when none of them holds it.
QString FindHelpDocument(const QString& workingDirectory, const QString& programDirectory);

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Whether a large help document is still being read; the window shows the previous
    // content meanwhile.
    bool IsReadingDocument() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each control's objectName is the name the layout tables give it.
    QTextEdit* helpText_; // "RichEdit1"

    // Reads the help document into helpText, at once when it is small and on another thread
    // otherwise. A missing file raises the file-open error and a file too large to show its
    // own error; both leave the previous content.
    void LoadHelpDocument();
    void ShowDocument(std::unique_ptr<QTextDocument> document);

    HelpDocumentReader* reader_;
};

} // namespace distorsia::app
