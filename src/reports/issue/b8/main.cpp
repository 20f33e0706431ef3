// B8: the collection release program. Started in the installation folder
// SM_R with no arguments, it reads RAB/SBOR_PRN (info.txt, oglavl.txt,
// info.ini), prices the rates over the base read-only and writes
// RAB/gesnnorm.xls; the exit code and b8.log tell how it went.
#include "reports/issue/B8Exchange.h"
#include "reports/issue/b8/BasePricer.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString smr = QDir::currentPath();
    b8::BasePricer pricer(smr);
    return b8::Run(smr, pricer);
}
