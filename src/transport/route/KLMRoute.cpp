// KLMRoute: the route program the element editor runs for a distance. Its
// one argument is "<title>?<caller>?<region>?"; it asks the user for the
// distance in km and, on OK with a number from 0 to 999, writes it as the
// first word of INIFILES/ROUTES/dist.tmp beside its program folder. Cancel
// writes nothing.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList parts = app.arguments().value(1).split(u'?');
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("KLMRouteDialog"));
    dialog.setWindowTitle(parts.value(0).isEmpty() ? QStringLiteral("КЛМ маршрут") : parts.value(0));
    auto* form = new QFormLayout(&dialog);
    if (!parts.value(1).isEmpty())
        form->addRow(new QLabel(parts.value(1), &dialog));
    if (!parts.value(2).trimmed().isEmpty())
        form->addRow(QStringLiteral("Откуда:"), new QLabel(parts.value(2).trimmed(), &dialog));
    auto* distance = new QLineEdit(&dialog);
    distance->setObjectName(QStringLiteral("DistanceEdit1"));
    auto* validator = new QDoubleValidator(0, 999, 3, distance);
    validator->setLocale(QLocale::c());
    validator->setNotation(QDoubleValidator::StandardNotation);
    distance->setValidator(validator);
    form->addRow(QStringLiteral("Расстояние (км):"), distance);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Принять"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отменить"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (distance->hasAcceptableInput())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return 1;
    const QString folder =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../INIFILES/ROUTES")).absolutePath();
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/dist.tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    file.write(distance->text().trimmed().toLatin1() + "\r\n");
    return 0;
}
