#pragma once
// The colours of the terminal's screen as the parameter record keeps them: a
// colour name of the table below ("clWhite", "clBtnFace") or "$" and eight
// upper-case hexadecimal digits of the 32-bit colour value, 00BBGGRR for an
// ordinary colour, FF0000nn for the interface colour number nn of the
// terminal's operating system.
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace rg::pdv {

using CorTerminal = quint32;

// Reads a colour text: a name of the table in any letter case, or a number,
// decimal or hexadecimal after "$". Nothing for an empty or unreadable text.
std::optional<CorTerminal> LeCor(const QString& texto);
// Writes a colour: its name when the table has one, else "$" and eight digits.
QString TextoCor(CorTerminal cor);

// The colour as the screen paints it (interface colours in their classic look).
QColor CorNaTela(CorTerminal cor);
// An ordinary colour of red, green and blue.
CorTerminal CorDeRGB(int vermelho, int verde, int azul);

// A colour box: shows its colour and its value in hexadecimal; a click opens
// the colour dialog (through the dialog service's modal road).
class CaixaCor : public QWidget {
    Q_OBJECT
public:
    explicit CaixaCor(QWidget* parent = nullptr);
    CorTerminal cor() const { return cor_; }
    void setCor(CorTerminal cor);

signals:
    void corAlterada();

private:
    void escolhe();
    CorTerminal cor_ = 0;
    QLabel* amostra_;
    QToolButton* botao_;
};

} // namespace rg::pdv
