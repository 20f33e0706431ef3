#pragma once
// One page of the position editor bound to its model: the boxes under the
// page that the model holds, found by their control names, show the model's
// fields (value, enabled, visible, read-only, colour, hint), and what the
// user types goes back to the model, whose rules then run.

#include "editor/PositionEditorModel.h"

#include <QObject>
#include <QString>

#include <map>

class QWidget;

class PositionEditorBinder : public QObject {
    Q_OBJECT
public:
    // Binds the named boxes under root, those under skip left out.
    PositionEditorBinder(QWidget& root, PositionEditorModel& model, const QWidget* skip = nullptr);

    // The boxes' values and states into the model; no rule runs.
    void Pull();
    // Whether this binder shows the box of that name.
    bool Binds(const QString& name) const { return m_boxes.count(name) != 0; }
    QWidget* Box(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(QWidget* w);
    void pull(QWidget* w);
    void show(const QString& name);

    struct Shown {
        PositionEditorModel::Mark mark = PositionEditorModel::Mark::None;
        bool readOnly = false;
        QString hint;
    };
    PositionEditorModel& m_model;
    std::map<QString, QWidget*> m_boxes;
    std::map<QString, Shown> m_shown;
    QWidget* m_updating = nullptr; // the box the model is being shown on or read from
};
