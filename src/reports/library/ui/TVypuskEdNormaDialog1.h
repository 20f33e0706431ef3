#pragma once
// "Параметры выпуска единичных расценок": the parameters of a collection
// release through the report library, kept in [VypuskEdNormaDialog1] of the
// settings file (VypuskEdNormaParams), and the contents choice in memory.
//
// 1. FormActivate reads the section; kinds 1 and 2 tick prefix, code and
//    name, untick the point and disable the four table-name boxes, whose
//    keys OK then leaves as they are.
// 2. A contents choice that is cancelled or not accepted leaves the dialog's
//    choice (identifier, nodes, panel, flag) as it was; kind 0 refuses a
//    top-level transport node ("Сборники перевозок нельзя выпускать с
//    выбранного уровня!").
// 3. OK writes every key, then closes; Cancel writes nothing.
// The version, contents and file choices go through the choosers given.

#include "reports/library/tree/VypuskTree.h"
#include "reports/library/ui/VypuskParamsDialog.h"

class TVypuskEdNormaDialog1 : public VypuskParamsDialog {
    Q_OBJECT
public:
    explicit TVypuskEdNormaDialog1(QWidget* owner = nullptr);

    void SetOglavlSelection(const VypuskOglavlChoice& choice) { setChoice(choice); }
    void SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, int kind);
    const VypuskOglavlChoice& GetOglavlSelection() const { return m_choice; }

    void FormActivate() override;
    void UpdateControls() override;
    void OkButton1Click() override;
    // The controls as the section holds them.
    reporttree::VypuskEdNormaParams Params() const;

    QCheckBox* MoreReportsCheckBox1 = nullptr;
    QLabel* MoreReportsLabel1 = nullptr;
    QCheckBox* OutZeroC1CheckBox1 = nullptr;
    QCheckBox* OutNoZeroC1CheckBox1 = nullptr;
    QCheckBox* TablePrefixCheckBox1 = nullptr;
    QCheckBox* TableKodCheckBox1 = nullptr;
    QCheckBox* TableCommaCheckBox1 = nullptr;
    QCheckBox* TableNameCheckBox1 = nullptr;
    QCheckBox* TableNameUpperCheckBox1 = nullptr;

protected:
    bool acceptContents(const ContentsResult& r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fixedTableName() const { return m_kind == 1 || m_kind == 2; }

    int m_kind = 0;
};
