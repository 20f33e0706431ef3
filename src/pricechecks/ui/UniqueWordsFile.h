#pragma once
// The save dialog of the unique-words file.

#include "pricechecks/UniqueWords.h"

class QWidget;

class UniqueWordsFile final : public UniqueWordsFilePort {
public:
    explicit UniqueWordsFile(QWidget* owner) : m_owner(owner) {}
    QString runSaveWords(const QString& proposed) override;

private:
    QWidget* m_owner;
};
