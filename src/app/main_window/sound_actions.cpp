/*
 * Fills the main window's sound menu with three play actions, a Stop action and a loop toggle, all
 * working on the shared Listening object. The play actions pass the window's bench to the
 * listener, while Stop is bound to Escape and is enabled only while something plays. The
 * listener's announcements go to the window's status line, and pressing any request button stops
 * the sound first.
 */
#include "main_window/sound_actions.hpp"

#include "sound/listening.hpp"
#include "main_window/main_window.hpp"
#include "dialogs/user_dialogs.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace distorsia::app {

SoundActions::SoundActions(TForm1& window) : QObject(&window), window_(window)
{
    Listening& listening = SoundListening();
    using Play = void (Listening::*)(SignalBench&);
    // Each entry holds a reference to the action pointer it fills, so the loop below sets
    // listenInput, listenOutput and inputThenOutput directly.
    struct Entry {
        QAction*& action;
        const char* caption;
        const char* description; // read by screen readers after the caption
        Play play;
    };
    const Entry entries[] = {
        {listenInput, "Écouter l'&entrée", "joue le signal d'entrée à sa fréquence d'échantillonnage",
         &Listening::PlayInput},
        {listenOutput, "Écouter la &sortie", "joue exactement ce que « Créer le Wave » écrirait maintenant",
         &Listening::PlayOutput},
        {inputThenOutput, "Entrée &puis sortie", "joue l'entrée, un court silence, puis la sortie",
         &Listening::PlayInputThenOutput},
    };
    for (const Entry& entry : entries) {
        entry.action = window.soundMenu->addAction(QString::fromUtf8(entry.caption));
        entry.action->setToolTip(QString::fromUtf8(entry.description));
        connect(entry.action, &QAction::triggered, this, [this, play = entry.play] {
            // The bench is fetched when the entry fires, not when it is built, so each play uses
            // the traces the bench holds at that moment.
            RunHandler([this, play] { std::invoke(play, SoundListening(), window_.Bench()); });
        });
    }
    window.soundMenu->addSeparator();

    stop = window.soundMenu->addAction(QString::fromUtf8("&Arrêter"));
    stop->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape belongs to the sound only while one plays, in whichever window has the focus.
    stop->setShortcutContext(Qt::ApplicationShortcut);
    stop->setEnabled(listening.Playing());
    connect(stop, &QAction::triggered, this, [] { RunHandler([] { SoundListening().Stop(); }); });
    // Its enabled state is set once above from Playing(), then follows each PlayingChanged.
    connect(&listening, &Listening::PlayingChanged, stop, &QAction::setEnabled);

    loop = window.soundMenu->addAction(QString::fromUtf8("En &boucle"));
    loop->setCheckable(true);
    loop->setToolTip(QString::fromUtf8("répète le son jusqu'à « Arrêter »"));
    connect(loop, &QAction::toggled, this, [](bool looping) { SoundListening().SetLooping(looping); });
    // The loop action starts unchecked, so the listener is reset to match it rather than keep an
    // earlier looping state.
    listening.SetLooping(false);

    connect(&listening, &Listening::Announced, &window, &TForm1::ShowStatus);
    // A new request changes what the charts show: the sound of the old one stops first.
    for (QPushButton* request : {window.applyButton, window.resampleButton, window.exportButton})
        connect(request, &QPushButton::pressed, this, [] { SoundListening().Stop(); });
}

} // namespace distorsia::app
