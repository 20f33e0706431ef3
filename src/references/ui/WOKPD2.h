#pragma once
// WOKPD2, "Класс для работы с ОКПД2": okpd2.dbf as a tree filled level by
// level. A node's text is its code, two blanks and its name; its data the
// VID, ID and DED of its record. A node with children gets one placeholder
// child (empty text, data "0") until it is opened; opening reloads its
// children from the table, collapsing drops them.

#include "references/Okpd2Classifier.h"

#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

class WOKPD2 : public QObject {
public:
    explicit WOKPD2(const TCommonDLL& dll);
    ~WOKPD2() override;

    const QString Description = QStringLiteral("Класс для работы с ОКПД2");

    // The path of okpd2.dbf of `folder` in `path`; whether it exists.
    static bool Open(const QString& folder, QString& path);
    // Keeps the tree and the folder and takes the tree's expanding,
    // collapsing and Enter.
    void Attach(QTreeWidget* tree, const QString& folder);
    // Opens the table and fills the top level; false without the table.
    bool LoadTop();
    void LoadChildren(QTreeWidgetItem* node);
    bool HasChildren(const QByteArray& id);
    // Select and expand the entry down its branch from the top; false (the
    // tree as it was) when the entry or its top is not there.
    bool SelectByID(const QByteArray& id);
    bool FindByKod(const QString& code);
    bool FindByName(const QString& text, quint32& recNo);
    // Of `node` (the selected one when null; empty without a node).
    QString GetKod(QTreeWidgetItem* node = nullptr);
    QString GetName(QTreeWidgetItem* node);
    static QByteArray GetID(QTreeWidgetItem* node);
    // Every node opened, its children loaded; then every node closed.
    void ExpandAll();
    void CollapseAll();
    // The tree as it stands, one line a node (tabs for its depth).
    bool SaveToFile(const QString& path) const;
    void Close();

    Okpd2Classifier& Classifier() { return m_classifier; }

private:
    QTreeWidgetItem* makeNode(const QByteArray& id);
    void dropChildren(QTreeWidgetItem* node);
    void expanded(QTreeWidgetItem* node);
    void collapsed(QTreeWidgetItem* node);

    Okpd2Classifier m_classifier;
    QTreeWidget* m_tree = nullptr;
    QString m_folder;
    bool m_filling = false;
};
