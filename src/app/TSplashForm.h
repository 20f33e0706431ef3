#pragma once
// The start-up splash window: no border, on top of all windows, centred,
// "Загрузка..." with the version. The main window's first activation closes it.

#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    // Sets the application title and the version label.
    TSplashForm(const QString& title, const QString& version);

    QLabel* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* VersionLabel1 = nullptr;
};
