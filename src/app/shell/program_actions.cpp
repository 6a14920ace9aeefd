/*
 * Builds the menu bar from one table of entries and wires the signals that keep the menus, the
 * sound and the line analysis window in step with requests. Table() lists every entry in menu
 * order, each with an id, text, keys, tooltip and either a run action, a toggle or a shared
 * choice; BuildMenuBar turns that list into QMenus and QActions owned by the main window. The
 * constructor creates the file, chart and line-mark helpers before building the menus, because the
 * table's lambdas hold references to them. Later code finds entries again by object name through
 * Entry.
 */
#include "shell/program_actions.hpp"

#include "charts/chart_view.hpp"
#include "dialogs/user_dialogs.hpp"
#include "shell/application.hpp"
#include "shell/dropped_sound.hpp"
#include "shell/remembered_choice.hpp"
#include "shell/remembered_toggle.hpp"
#include "sound/listening.hpp"
#include "widgets/lesson_notes_panel.hpp"
#include "widgets/window_placement.hpp"
#include "bench/experiments.hpp"
#include "bench/ideal_curves.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalBlocker>

#include <iterator>
#include <map>
#include <tuple>
#include <type_traits>
#include <string>

namespace distorsia::app {
namespace {

// One title on the bar: the MenuId that entries name as their menu, the object name (ViewMenu is
// looked up by it later) and the text with its Alt letter.
struct MenuTitle {
    MenuId menu;
    const char* id;
    const char* text;
};

// The menu bar, left to right, as desktops order it: "Fichier" first, "Aide" last.
constexpr MenuTitle MenuBar[] = {
    {MenuId::File, "FileMenu", "&Fichier"},
    {MenuId::View, "ViewMenu", "Affic&hage"},
    {MenuId::Sound, "SoundMenu", "&Son"},
    {MenuId::Help, "HelpMenu", "Ai&de"},
};

// The ready-made curves' entries in IdealCurves() order, their names with an Alt letter each of
// its own (two start with "Écrêtage", two with "Redresseur", five with "Harmonique").
constexpr const char* ReadyCurveTexts[] = {
    "Écrêtage &doux (tanh)",   "Écrêtage d&ur",           "Redresseur &simple alternance",
    "Redresseur d&ouble alternance", "Distorsion de &croisement", "&Asymétrique (type lampe)",
    "Harmonique &2 pure (T2)", "Harmonique &3 pure (T3)", "Harmonique &4 pure (T4)",
    "Harmonique &5 pure (T5)", "Harmonique &6 pure (T6)",
};
// The count of names must equal the count of curves IdealCurves() returns, so that entry i runs
// curve i; a curve added without a name stops the build here.
static_assert(std::size(ReadyCurveTexts) == std::tuple_size_v<std::remove_cvref_t<decltype(IdealCurves())>>);

} // namespace

// The lambdas capture references to the helpers and windows, so the entries stay usable only while
// this object and its helpers live. An entry with no id is a separator. An entry with submenu set
// opens the MenuId given by .opens, which later entries then use as their menu, so a submenu must
// come before its contents.
std::vector<MenuEntry> ProgramActions::Table()
{
    using enum MenuId;
    TForm1& main = windows_.main;
    FileCommands& files = *files_;
    ChartCommands& charts = *charts_;
    PredictedLineMarks& lineMarks = *lineMarks_;
    ApplicationWindows& windows = windows_;

    std::vector<MenuEntry> table = {
        {.menu = File, .id = "OpenLessonEntry", .text = "&Ouvrir une leçon…", .keys = QKeySequence::Open,
         .run = [&files] { files.AskOpenLesson(); }},
        {.menu = File, .id = "SaveLessonEntry", .text = "&Enregistrer la leçon…", .keys = QKeySequence::Save,
         .run = [&files] { files.AskSaveLesson(); }},
        {.menu = File, .id = "LessonNotesEntry", .text = "Notes de la &leçon…",
         .tooltip = "une note en texte simple, gardée dans la leçon, montrée à côté des graphiques et imprimée sur le compte rendu",
         .run = [&files] { files.AskLessonNotes(); }},
        {.menu = File, .id = "OpenRecordingEntry", .text = "Ouvrir un so&n…",
         .keys = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
         .tooltip = "un enregistrement (WAV, FLAC, Ogg, Opus, MP3) entendu et vu avant et après la courbe",
         .run = [&windows] {
             ShowModeless(&windows.recording);
             windows.recording.AskAndOpen();
         }},
        {.menu = File, .id = "ExperimentsMenu", .text = "E&xpériences", .opens = Experiments, .submenu = true},
    };
    // The quick help's experiments, one entry each, in their order.
    const auto& experiments = distorsia::Experiments();
    // Entry ids count from 1 while the index counts from 0: ExperimentEntry1 runs experiment 0.
    // The leading & gives each title its first character as its Alt letter.
    for (int i = 0; i < static_cast<int>(experiments.size()); ++i) {
        const std::string_view title = experiments[static_cast<std::size_t>(i)].title;
        table.push_back({.menu = Experiments, .id = QStringLiteral("ExperimentEntry%1").arg(i + 1),
                         .text = QStringLiteral("&") + QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                         .run = [&files, i] { files.RunExperiment(i); }});
    }
    // Pushed after the experiments, so "Courbes types" follows "Expériences" in the File menu.
    table.push_back({.menu = File, .id = "ReadyCurvesMenu", .text = "Courbes &types", .opens = ReadyCurves, .submenu = true});
    // The ready-made curves: each writes its best degree-6 polynomial into a0..a6 and applies it.
    for (int i = 0; i < static_cast<int>(std::size(ReadyCurveTexts)); ++i) {
        // As with the experiments, ReadyCurveEntry3 runs curve index 2, whose text is
        // ReadyCurveTexts[2].
        table.push_back({.menu = ReadyCurves, .id = QStringLiteral("ReadyCurveEntry%1").arg(i + 1),
                         .text = QString::fromUtf8(ReadyCurveTexts[i]),
                         .tooltip = QString::fromUtf8("écrit dans a0 à a6 le polynôme de degré 6 le plus proche de cette "
                                                      "courbe entre -x max et x max, puis applique la non-linéarité"),
                         .run = [&files, i] { files.RunReadyCurve(i); }});
    }
    // Entries carrying only .menu are separators. The analysis windows and the filters each share
    // one choiceOf key, so each group is handed over as a whole rather than as separate actions.
    // CaptureView and ShowViewSettings look up LevelViewEntry, PredictedLinesEntry,
    // LiveRecalculationEntry and the window and filter ids by name, so renaming any of them breaks
    // lessons.
    const std::vector<MenuEntry> rest = {
        {.menu = File},
        {.menu = File, .id = "ExportPictureEntry", .text = "Exporter le &graphique…", .run = [&charts] { charts.AskPicture(); }},
        {.menu = File, .id = "ExportDataEntry", .text = "Exporter les &données…", .run = [&charts] { charts.AskData(); }},
        {.menu = File, .id = "ExportReportEntry", .text = "Exporter un compte &rendu…",
         .tooltip = "les paramètres, la courbe, les graphiques, les taux de distorsion et les raies sur une page A4 (PDF)",
         .run = [&files] { files.AskExportReport(); }},
        {.menu = File, .id = "PrintReportEntry", .text = "&Imprimer…", .keys = QKeySequence::Print,
         .tooltip = "imprime le compte rendu", .run = [&files] { files.AskPrintReport(); }},
        {.menu = File},
        {.menu = File, .id = "OpenSoundFolderEntry", .text = "Ouvrir le dossier des &sons",
         .run = [&files] { files.ShowSoundFolder(); }},
        {.menu = File},
        {.menu = File, .id = "QuitEntry", .text = "&Quitter", .keys = QKeySequence(Qt::CTRL | Qt::Key_Q),
         .run = [&main] { main.close(); }},

        {.menu = View, .id = "LegendEntry", .text = "&Légende",
         .toggle = [&charts](bool on) { charts.SetLegendVisible(on); }, .remembered = "affichage/legende"},
        {.menu = View, .id = "LevelViewEntry", .text = "Spectre en &dB",
         .toggle = [&charts](bool on) { charts.SetLevelView(on); }, .remembered = "affichage/spectre_db"},
        {.menu = View, .id = "ProjectorEntry", .text = "Mode &projection",
         .toggle = [&charts](bool on) { charts.SetProjectorMode(on); }, .remembered = "affichage/projection"},
        {.menu = View, .id = "AnalysisWindowMenu", .text = "&Fenêtre d'analyse", .opens = WindowFunction, .submenu = true},
        {.menu = WindowFunction, .id = "RectangularWindowEntry", .text = "&Rectangulaire (spectre exact)",
         .tooltip = "aucune pondération : le spectre exact des échantillons ; une raie entre deux points s'étale sur "
                    "tout le spectre et peut couvrir les raies faibles",
         .run = [&main] { main.SetAnalysisWindow(AnalysisWindow::Rectangular); },
         .choiceOf = "affichage/fenetre_analyse", .choice = "rectangulaire"},
        {.menu = WindowFunction, .id = "HannWindowEntry", .text = "&Hann",
         .tooltip = "peu de fuite loin d'une raie : les raies faibles voisines d'une forte apparaissent ; entre deux "
                    "points le pic lit jusqu'à 1,42 dB de moins",
         .run = [&main] { main.SetAnalysisWindow(AnalysisWindow::Hann); },
         .choiceOf = "affichage/fenetre_analyse", .choice = "hann"},
        {.menu = WindowFunction, .id = "FlatTopWindowEntry", .text = "À &sommet plat",
         .tooltip = "le pic lit l'amplitude de la raie à 0,02 dB près où qu'elle tombe, mais il s'élargit sur cinq "
                    "points de chaque côté",
         .run = [&main] { main.SetAnalysisWindow(AnalysisWindow::FlatTop); },
         .choiceOf = "affichage/fenetre_analyse", .choice = "sommet_plat"},
        {.menu = View, .id = "AntiAliasMenu", .text = "Filtre an&ti-repliement", .opens = AntiAlias, .submenu = true},
        {.menu = AntiAlias, .id = "NoAntiAliasEntry", .text = "&Aucun",
         .tooltip = "la sortie de la courbe échantillonnée telle quelle : ce qui dépasse fe/2 se replie",
         .run = [&main] { main.SetAntiAliasFilter(AntiAliasFilter::None); },
         .choiceOf = "affichage/filtre_anti_repliement", .choice = "aucun"},
        {.menu = AntiAlias, .id = "IdealAntiAliasEntry", .text = "Passe-bas &idéal à fe/2",
         .tooltip = "avant l'échantillonnage, tout ce qui dépasse fe/2 est retiré, le reste passe intact : "
                    "plus aucun repliement",
         .run = [&main] { main.SetAntiAliasFilter(AntiAliasFilter::Ideal); },
         .choiceOf = "affichage/filtre_anti_repliement", .choice = "ideal"},
        {.menu = AntiAlias, .id = "RealAntiAliasEntry", .text = "Passe-bas &réel (ordre 8)",
         .tooltip = "Butterworth d'ordre 8 coupant à 0,45 fe (-3 dB) : -8 dB à fe/2, -20 dB à 0,6 fe, -55 dB à fe ; "
                    "les replis s'affaiblissent sans disparaître",
         .run = [&main] { main.SetAntiAliasFilter(AntiAliasFilter::Butterworth); },
         .choiceOf = "affichage/filtre_anti_repliement", .choice = "butterworth_ordre_8"},
        {.menu = View},
        {.menu = View, .id = "FullViewEntry", .text = "&Vue complète", .keys = QKeySequence(Qt::Key_Home),
         .run = [&charts] { charts.ShowFullViews(); }},
        {.menu = View, .id = "FitLinesEntry", .text = "&Cadrer sur les raies", .run = [&charts] { charts.FitSpectrumToLines(); }},
        {.menu = View, .id = "PredictedLinesEntry", .text = "Raie&s prévues",
         .toggle = [&lineMarks](bool on) { lineMarks.SetShown(on); }, .remembered = "affichage/raies_prevues"},
        {.menu = View, .id = "LineAnalysisEntry", .text = "Analyse des &raies…",
         .run = [&windows] { ShowModeless(&windows.lineAnalysis); }},
        {.menu = View, .id = "LiveRecalculationEntry", .text = "Recalcul &automatique",
         .toggle = [&main](bool on) { main.SetLiveRecalculation(on); }, .remembered = "affichage/recalcul_automatique"},
        {.menu = View, .id = "CurveHandlesEntry", .text = "P&oignées sur la courbe",
         .tooltip = QString::fromUtf8("sept poignées sur la courbe de réponse : en tirer une (ou la choisir avec les flèches "
                                      "gauche et droite, puis haut et bas) recalcule a0 à a6 pour passer par les sept"),
         .toggle = [&main](bool on) { main.SetCurveHandles(on); }, .remembered = "affichage/poignees_courbe"},
        {.menu = View, .id = "UndoHandleEntry", .text = QString::fromUtf8("Ann&uler le déplacement de poignée"),
         .keys = QKeySequence::Undo,
         .tooltip = QString::fromUtf8("remet les sept coefficients d'avant le dernier déplacement de poignée"),
         .run = [&main] { main.UndoHandleMove(); }},

        {.menu = Sound, .id = "ListenInputEntry", .text = "Écouter l'&entrée",
         .tooltip = "joue le signal d'entrée à sa fréquence d'échantillonnage",
         .run = [&main] { SoundListening().PlayInput(main.Bench()); }},
        {.menu = Sound, .id = "ListenOutputEntry", .text = "Écouter la &sortie",
         .tooltip = "joue exactement ce que « Créer le Wave » écrirait maintenant",
         .run = [&main] { SoundListening().PlayOutput(main.Bench()); }},
        {.menu = Sound, .id = "InputThenOutputEntry", .text = "Entrée &puis sortie",
         .tooltip = "joue l'entrée, un court silence, puis la sortie",
         .run = [&main] { SoundListening().PlayInputThenOutput(main.Bench()); }},
        {.menu = Sound, .id = "MicrophoneEntry", .text = "Écouter le &micro",
         .tooltip = "le spectre du micro en direct, son fondamental et ses harmoniques",
         .run = [&windows] { windows.microphone.Listen(); }},
        {.menu = Sound},
        // Escape belongs to the sound only while one plays, in whichever window has the focus.
        {.menu = Sound, .id = "StopSoundEntry", .text = "&Arrêter", .keys = QKeySequence(Qt::Key_Escape),
         .run = [] { SoundListening().Stop(); }, .whilePlaying = true, .inEveryWindow = true},
        {.menu = Sound, .id = "LoopEntry", .text = "En &boucle", .tooltip = "répète le son jusqu'à « Arrêter »",
         .toggle = [](bool on) { SoundListening().SetLooping(on); }},
        {.menu = Sound, .id = "ContinuousEntry", .text = "Écouter en &continu",
         .tooltip = "joue la sortie en boucle et passe en fondu au nouveau son à chaque calcul, jusqu'à « Arrêter »",
         .toggle = [this](bool on) { ToggleContinuous(on); }},

        {.menu = Help, .id = "QuickHelpEntry", .text = "&Aide rapide", .keys = QKeySequence::HelpContents,
         .run = [&windows] { ShowModeless(&windows.help); }},
        {.menu = Help, .id = "AboutEntry", .text = "À &propos de Distorsia", .run = [&windows] { ShowModeless(&windows.about); }},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

// The main window is the parent, so it deletes this object. The Analysed connection below is made
// before lineMarks_ exists, so Qt calls it first on each request.
ProgramActions::ProgramActions(ApplicationWindows& windows) : QObject(&windows.main), windows_(windows)
{
    setObjectName(QStringLiteral("ProgramActions"));
    TForm1& main = windows.main;
    // The line table follows every request first: a selection its refresh makes is then cleared
    // with the old analysis's highlight by the marks, made after it.
    connect(&main, &TForm1::Analysed, this, [&windows] {
        // A failed request leaves no analysis; the table then shows the failure text instead of
        // the old lines.
        const TForm1& analysed = windows.main;
        if (analysed.Analysis())
            windows.lineAnalysis.ShowAnalysis(*analysed.Analysis());
        else
            windows.lineAnalysis.ShowNoAnalysis(QString::fromStdString(analysed.AnalysisFailure()));
        // A request reads the curve again: the real sound goes through the new one.
        windows.recording.CurveChanged();
    });
    // These must exist before Table() runs, since it dereferences files_, charts_ and lineMarks_;
    // the notes panel used below also comes from files_.
    files_ = std::make_unique<FileCommands>(windows);
    charts_ = std::make_unique<ChartCommands>(main.TimeChart(), main.SpectrumChart(), main.ResponseChart(),
                                              [&main](const QString& text) { main.ShowStatus(text); }, main);
    lineMarks_ = std::make_unique<PredictedLineMarks>(main, windows.lineAnalysis);
    new DroppedSound(main, windows.recording); // a child of the main window

    // Everything after this looks entries up by object name, so it must run once the menus exist;
    // Entry returns null for an id that is not in the table.
    BuildMenuBar(Table());
    // "Notes de la leçon" shown or hidden from the keyboard too, after "Analyse des raies…"; the
    // dock's own action follows its close button.
    QAction* notes = files_->NotesPanel().toggleViewAction();
    notes->setObjectName(QStringLiteral("LessonNotesPanelEntry"));
    notes->setText(QString::fromUtf8("&Notes de la leçon"));
    notes->setToolTip(QString::fromUtf8("le panneau de la note de la leçon, à gauche des graphiques"));
    // Inserted before LiveRecalculationEntry, which puts it right after "Analyse des raies…".
    // findChild returns null if MenuBar no longer names a menu ViewMenu.
    main.findChild<QMenu*>(QStringLiteral("ViewMenu"))->insertAction(Entry(QStringLiteral("LiveRecalculationEntry")), notes);
    QAction* undoHandle = Entry(QStringLiteral("UndoHandleEntry"));
    // Starts from the main window's present state, then follows HandleUndoChanged, so the undo key
    // is greyed while there is no handle move to undo.
    undoHandle->setEnabled(main.CanUndoHandleMove());
    connect(&main, &TForm1::HandleUndoChanged, undoHandle, &QAction::setEnabled);

    // F1 also from the harmonic window.
    windows.harmonics.addAction(Entry(QStringLiteral("QuickHelpEntry")));
    // F10 opens the menu bar from the keyboard whatever the mnemonics, and the arrows go on from
    // there. (Alt+A is "Appliquer non-linéarité"; "Affichage" takes Alt+H.)
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &main);
    // value(0) is the first menu, "Fichier"; making it the active action opens it with keyboard
    // focus.
    connect(menuKey, &QShortcut::activated, this, [&main] {
        main.menuBar()->setActiveAction(main.menuBar()->actions().value(0));
    });

    Listening& listening = SoundListening();
    // Each announcement goes to the status bar of the window whose sound it is: notes to the
    // harmonic window, the bench's sounds to the main window.
    connect(&listening, &Listening::Announced, this, [&windows](const QString& text, SoundSource source) {
        if (source == SoundSource::Note)
            windows.harmonics.ShowStatus(text);
        else if (source == SoundSource::Bench)
            windows.main.ShowStatus(text);
        // A real sound's window says it itself.
    });
    // A new request changes what the charts show: the sound of the old one stops first, except
    // the continuous sound, which goes over to the new output once it is computed.
    connect(&main, &TForm1::RequestPressed, this, [] {
        if (!SoundListening().Continuous())
            SoundListening().Stop();
    });
    // Once a request is computed, the bench's new output is handed to the continuous sound.
    connect(&main, &TForm1::Computed, this, [&main] { SoundListening().FollowContinuously(main.Bench()); });
    // The entry shows whether the continuous sound plays, whatever ended it.
    QAction* continuous = Entry(QStringLiteral("ContinuousEntry"));
    // The blocker keeps setChecked from emitting toggled, which would call ToggleContinuous again.
    // When continuous play ends by any path, the entry unchecks without stopping or starting
    // anything itself.
    connect(&listening, &Listening::ContinuousChanged, continuous, [continuous](bool on) {
        const QSignalBlocker quiet(continuous);
        continuous->setChecked(on);
    });
}

// Defined here, where FileCommands, ChartCommands and PredictedLineMarks are complete types, so
// that the unique_ptrs can delete them.
ProgramActions::~ProgramActions() = default;

// Runs from the entry's toggled signal. It returns early when the request already matches what
// plays. Unchecking stops the sound; checking starts continuous play of the bench's output.
void ProgramActions::ToggleContinuous(bool on)
{
    Listening& listening = SoundListening();
    if (on == listening.Continuous())
        return;
    if (!on) {
        listening.Stop();
        return;
    }
    try {
        listening.PlayContinuously(windows_.main.Bench());
    } catch (...) {
        // Refused: the entry goes back to what plays.
        const QSignalBlocker quiet(Entry(QStringLiteral("ContinuousEntry")));
        Entry(QStringLiteral("ContinuousEntry"))->setChecked(false);
        // The exception goes on to the RunHandler that BuildMenuBar wrapped around the toggle.
        throw;
    }
}

void ProgramActions::BuildMenuBar(const std::vector<MenuEntry>& table)
{
    TForm1& main = windows_.main;
    std::map<MenuId, QMenu*> menus;
    // Entries that share a choice, by its key, applied once all of them exist.
    std::map<std::string, std::vector<ChoiceEntry>> choices;
    for (const MenuTitle& title : MenuBar) {
        QMenu* menu = main.menuBar()->addMenu(QString::fromUtf8(title.text));
        menu->setObjectName(QLatin1String(title.id));
        menus[title.menu] = menu;
    }
    for (const MenuEntry& entry : table) {
        QMenu& menu = *menus.at(entry.menu);
        if (entry.id.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        if (entry.submenu) {
            QMenu* submenu = menu.addMenu(entry.text);
            submenu->setObjectName(entry.id);
            // Screen readers get the title without its Alt marker: "E&xpériences" becomes
            // "Expériences".
            submenu->setAccessibleName(QString(entry.text).remove(QLatin1Char('&')));
            menus[entry.opens] = submenu;
            continue;
        }
        // The main window owns every entry, so that its shortcuts work there and tests find it.
        auto* action = new QAction(entry.text, &main);
        action->setObjectName(entry.id);
        action->setShortcut(entry.keys);
        action->setToolTip(entry.tooltip);
        // Only the stop entry sets this: its Escape then reaches the sound from any window, and it
        // is enabled only during playback.
        if (entry.inEveryWindow)
            action->setShortcutContext(Qt::ApplicationShortcut);
        menu.addAction(action);
        if (entry.choiceOf != nullptr) {
            // Choice entries are neither connected nor made checkable here. The group, with each
            // member's run, goes to RememberChoice below once all its members exist.
            choices[entry.choiceOf].push_back({action, entry.choice, entry.run});
            continue;
        }
        if (entry.run)
            connect(action, &QAction::triggered, this, [run = entry.run] { RunHandler(run); });
        // A remembered toggle is handed to RememberToggle under its key. An unremembered one ("En
        // boucle", "Écouter en continu") starts unchecked, and its toggle is called once with
        // false so that the state behind it matches.
        if (entry.toggle && entry.remembered != nullptr) {
            RememberToggle(*action, entry.remembered, entry.toggle);
        } else if (entry.toggle) {
            action->setCheckable(true);
            entry.toggle(false);
            connect(action, &QAction::toggled, this, [toggle = entry.toggle](bool on) { RunHandler([&] { toggle(on); }); });
        }
        if (entry.whilePlaying) {
            // Enabled from the current playing state, then kept in step with PlayingChanged.
            action->setEnabled(SoundListening().Playing());
            connect(&SoundListening(), &Listening::PlayingChanged, action, &QAction::setEnabled);
        }
    }
    // Second pass in table order. The first member of each key hands over the whole group, then
    // the key is erased so the other members skip it: the three analysis-window entries reach
    // RememberChoice once, under "affichage/fenetre_analyse".
    for (const MenuEntry& entry : table)
        if (entry.choiceOf != nullptr && choices.count(entry.choiceOf) != 0) {
            RememberChoice(choices.at(entry.choiceOf), entry.choiceOf);
            choices.erase(entry.choiceOf);
        }
}

// Searches only the main window's direct children, which is where BuildMenuBar puts each action.
// It returns null for an id that no such action carries.
QAction* ProgramActions::Entry(const QString& id) const
{
    return windows_.main.findChild<QAction*>(id, Qt::FindDirectChildrenOnly);
}

} // namespace distorsia::app
