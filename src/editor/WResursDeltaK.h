#pragma once
// WResursDeltaK: the Delta and K values of resources of enlarged norms,
// UKRUP\ResDeltK.dbf of the base (tags TSTP_IND, TSTP_R_IND). A base without
// the table gets the template <program>\<template folder>\Shablon\Ukrup\ResDeltK.dbf.

#include "core/WDbfFile.h"

#include <QString>

class WResursDeltaK {
public:
    WResursDeltaK();
    ~WResursDeltaK();
    WResursDeltaK(const WResursDeltaK&) = delete;
    WResursDeltaK& operator=(const WResursDeltaK&) = delete;

    QString Description;
    WDbfFile::TablePtr Table;

    // templateFolder: the name of the program's template folder ("Kalmora").
    // False when neither the table nor the template can be opened (the
    // template copier has shown why).
    bool Open(const QString& baseFolder, const QString& templateFolder);
    void Close();
    // false closes the table (so that its file can be packed); true opens it
    // again when it was opened before.
    void SetActive(bool active);

private:
    QString m_path;
};
