#pragma once
// TForm1, the main window: the 19 parameter rows in "Paramètres", the buttons that start every
// request, and the three charts. It wires the controls to the signal bench and shows the traces
// the bench leaves; it computes nothing itself.
#include "app/widget_param_rows.hpp"
#include "bench/signal_bench.hpp"
#include "transform/UZetaFFT.hpp"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QSplitter;

namespace distorsia::app {

class ChartView;
class TimeChartZoom;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Fixed content, named as the program names it.
    QGroupBox* GroupBox1;
    QWidget* Panel1;
    ChartView* Chart1;
    QWidget* Panel5;
    QPushButton* Button1; // "&Appliquer non-linéarité"
    QPushButton* Button6; // "Créer le Wave", hidden until a request has run to its end
    QPushButton* Button3; // "&Rééchantillonner"
    QPushButton* Button4; // "Défaut"
    QPushButton* Button5; // "Linéaire"
    QPushButton* Button8; // "Tout à 1"
    QGroupBox* RadioGroup1; // "Courbe": "escalier" (0), "interpolée" (1)
    QPushButton* Button2; // "Zoom 40 x"
    QPushButton* Button7; // "Aide"
    QPushButton* Button9; // "A propos..."
    QPushButton* Button10; // "Créer Waves"
    QWidget* Panel2;
    QSplitter* Splitter1; // holds Panel3 above the bar and Panel4 below it
    QWidget* Panel3;
    QWidget* Panel4;
    ChartView* Chart2;
    ChartView* Chart3;

    TZetaFFT ZetaFFT;

    // The index of the selected item of "Courbe".
    int RadioGroup1ItemIndex() const;
    SignalBench& Bench() { return bench_; }

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void Place();
    void LayoutParamRows();
    void AlignChildren();
    // Runs a request, shows the traces as it left them (also after a failure), then reveals
    // "Créer le Wave" if it ran to its end or shows its error.
    void RunRequest(const std::function<void()>& request);
    void ShowTraces();

    QButtonGroup* radioItems_;
    std::unique_ptr<TimeChartZoom> zoom_;
    WidgetParamRows rows_;
    SignalBench bench_;
};

inline TForm1* Form1 = nullptr;

} // namespace distorsia::app
