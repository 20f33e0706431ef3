#pragma once
// The window of a contents node's positions, as the contents chooser opens
// it for its selected node ("Просмотр позиции оглавления...", F3). Provided
// by the maintenance jobs' window; without it the item stays off.

#include <QByteArray>
#include <QString>

class QWidget;

class ContentsNodePositions {
public:
    virtual ~ContentsNodePositions() = default;
    // Shows the positions of the node modally over owner; true when one of
    // its commands was used (the contents may have changed).
    virtual bool ViewNodePositions(const QByteArray& id, const QString& header, QWidget* owner) = 0;
};
