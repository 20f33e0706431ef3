#pragma once
// "Параметры удаления норматива": the editions whose positions are deleted
// (words of the version box; "..." replaces them by those ticked in the
// editions of the base) and whether unit rates and resources are deleted.
// "Принять" only with a version and at least one of the two ticked.

#include "copypaste/TForm1DeletePositions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TForm1;

class TVidNormaDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TVidNormaDialog1(TForm1& form, QWidget* parent = nullptr);

    void SetVidNormaParams(const TForm1DeletePositions::VersionParams& params);
    TForm1DeletePositions::VersionParams GetVidNormaParams() const;
    // "...": the editions chooser, given the box's versions; on OK the box
    // holds the ticked ones (none: empty).
    void ListButton1Click();
    void UpdateControls();

    QLineEdit* VersionEdit1;
    QToolButton* ListButton1;
    QCheckBox* DeleteEdRaszenkaCheckBox1;
    QCheckBox* DeleteResursCheckBox1;
    QPushButton *OkButton1, *CancelButton1, *HelpButton1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1& m_form;
    QString m_baseFolder;
};
