// The model and band dialog FrmModel of the Model menu. It shows the
// document's model type in a list that cannot be changed and offers the band
// variants of that model; choosing another band variant sets the band text
// and limits and starts a new document for it, after a warning. The model
// type of the document never changes here.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// The band variants the model at position modelPos of the model list offers,
// in list order; empty for any other position.
const std::vector<int>& ModelBands(int modelPos);
// The band text the document gets for band variant bandNo chosen under the
// model at modelPos: the fixed-plan variants 15 to 17 take frequency ranges
// of the model, every other variant its own band text.
std::string ModelBandText(int modelPos, int bandNo);
// The model list position that stands for a stored model type (trailing
// blanks ignored): the entry showing it, else the entry that stores it;
// -1 when there is none.
int ModelListPosition(const std::string& modelType);

class FrmModel : public QDialog {
    Q_OBJECT
public:
    explicit FrmModel(QWidget* parent = nullptr);

    QLabel* Label1[2] = {};
    QComboBox* Combo1[2] = {};  // 0 models (disabled), 1 the model's bands
    QComboBox* Combo2 = nullptr;  // hidden: all 18 band names, position = band variant
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void Combo1_Click(int Index);
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void ChangShowByLanguage();
    void InitShowList();
    void SetShowData();
    // Selects the model list entry of a stored model type; a type the list
    // does not show leaves the selection as it is.
    void SelectModel(const std::string& modelType);
};
