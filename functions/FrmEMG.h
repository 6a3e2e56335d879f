// The viewer of the radio's embedded information (EmbeddedMessage): area,
// manufacture and user codes, radio type, band, serial number, production and
// maintenance dates, version, maintenance description and the dealer's code,
// stock date, sale date and seller. Every field sits in a disabled box; Close
// is the only working button. Its captions are built in, in English and
// Chinese, chosen by LangIndex (1 English, any other value Chinese).
//
// Printing loads it hidden and reads Label2, Label1(0)..Label1(13) (captions),
// Text1(0)..Text1(11) (TextOf) and Combo1(0), Combo1(1) (current text).
#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The band list item of band variant i (0..17), "" for any other number.
QString EMGBandItem(int bandNo);

class FrmEMG : public QDialog {
    Q_OBJECT
public:
    explicit FrmEMG(QWidget* parent = nullptr);

    // Puts EmbeddedMessage and RadioModelType into the controls.
    void ShowByData();

    // The text of Text1(index): Text1(4), the description, is a box of about
    // three lines (QPlainTextEdit), every other one a line box (QLineEdit).
    // Empty for an index outside 0..11.
    QString TextOf(int index) const;

    QLabel* Label2 = nullptr;
    std::array<QLabel*, 14> Label1{};
    std::array<QWidget*, 12> Text1{};
    std::array<QComboBox*, 2> Combo1{};
    QGroupBox* Frame1 = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;

public slots:
    void CommandClose_Click();

private:
    void Form_Load();
    void ChangShowByLanguage();
};

// Shows the viewer modally over the active window; returns when it is closed.
void ShowFrmEMG();
