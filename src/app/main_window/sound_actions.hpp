#pragma once
// The entries of the main window's "Son" menu: listen to the input, to the output as
// "Créer le Wave" would write it, to both side by side, stop (Escape while a sound plays),
// and loop. They wire the menu to the program's listening and its announcements to the
// status line; the request buttons stop the sound before they run.
#include <QObject>

class QAction;

namespace distorsia::app {

class TForm1;

class SoundActions : public QObject {
    Q_OBJECT
public:
    // Adds the entries to window.soundMenu; a child of the window.
    explicit SoundActions(TForm1& window);

    QAction* listenInput;     // "Écouter l'entrée"
    QAction* listenOutput;    // "Écouter la sortie"
    QAction* inputThenOutput; // "Entrée puis sortie"
    QAction* stop;            // "Arrêter", Escape, enabled while a sound plays
    QAction* loop;            // "En boucle", checkable

private:
    TForm1& window_;
};

} // namespace distorsia::app
