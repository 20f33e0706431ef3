/*
 * Builds the menu bar and the popup menus of a main window from one constant table, so that a menu
 * is changed by editing rows and not code. The empty popup menus are created first, then the table
 * is walked once from top to bottom and each row is hung on a parent found by name. A new submenu
 * is registered at once, which lets later rows name it as their parent. The result is left in two
 * lookups, menus and actions, keyed by the row names. Plain commands come out disabled and
 * connected to nothing; the window has to find, connect and enable them.
 */
#include "window/TForm1Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The values are separate bits. build tests them with &, Menu first, then Separator, and takes
// what is left as a command. Item is 0, so it cannot be tested for; it is the case in which no
// other bit decides. Check counts only in that last case: Menu | Check would be 5 and would still
// build an ordinary submenu. The rows of the table use one value each. The enum is unscoped, so
// its values convert to the int in Entry without a cast.
enum Flags { Item = 0, Check = 1, Separator = 2, Menu = 4 };

// One row of the table. It holds pointers to string literals and an int, so there is nothing to
// free and the texts live as long as the program; build copies them into QStrings. Rows are filled
// by position, in the order parent, name, caption, flags. Parent and name have the same type, so
// the compiler does not notice when they are swapped; the parent assertion in build may.
struct Entry {
    // Must be the name of a popup menu from kPopupMenus or of a Menu row higher up in the table.
    // The empty string suits Menu rows only, because the separator and command branches of build
    // use the parent pointer without a test. The 11 rows with an empty parent are the headings of
    // the menu bar, from File1 to Help1, and appear there in table order.
    const char* parent; // "" for the menu bar
    // The key in actions and, for a Menu row, in menus as well. It must be unique over the whole
    // table and not just within its menu, which is why the copy command appears as CopyNorma1,
    // CopyNorma2 and CopyNorma3 in three menus. It may be empty where nothing needs to look the
    // entry up, as with many separators. A Menu row needs a name, or no other row could choose it
    // as parent. Keys are compared exactly, so a name changed here must be changed wherever it is
    // looked up.
    const char* name;
    // UTF-16 text, so the Cyrillic letters do not depend on the compiler's narrow character set.
    // An & makes the next letter the mnemonic; a visible & would have to be written as &&. The
    // numbers in captions such as "4.1.2" are ordinary text that nothing counts, so inserting a
    // row does not renumber its neighbours. Separators leave it empty, and build does not use it
    // for them.
    const char16_t* caption;
    // A value of Flags, kept as int so that build can test single bits. It decides which of the
    // three branches of build creates the entry, and thereby whether the row may have children:
    // only a Menu row can be named as a parent.
    int flags;
};

// Order matters in two ways: a parent must stand above its children, and the children of one
// parent appear in the order of their rows. Rows of different parents may be mixed, as a submenu's
// rows often interrupt those of its parent. Take the File1 block: its first row adds File1 to
// menus and actions, and the nine rows after it add seven commands and two nameless separators.
// Together the ten rows give actions eight names and menus one.
const Entry kEntries[] = {
    // Base
    {"", "File1", u"&Файл", Menu},
    {"File1", "OpenNormBase1", u"&Открыть нормативную базу...", Item},
    {"File1", "OpenSbornik1", u"Открыть &сборник...", Item},
    {"File1", "SelectRayonItem1", u"Выбрать &район...", Item},
    {"File1", "", u"", Separator},
    {"File1", "NBInfo1", u"&Информация о нормативной базе...", Item},
    {"File1", "RedaktInfo1", u"&Информация о редакции (версии) нормативов...", Item},
    {"File1", "NBBackupItem1", u"Резервное копирование НБ...", Item},
    {"File1", "", u"", Separator},
    {"File1", "Exit1", u"В&ыход", Item},

    // Edit
    {"", "Edit1", u"&Правка", Menu},
    {"Edit1", "UndoItem1", u"Отменить", Item},
    {"Edit1", "RedoItem1", u"Вернуть", Item},
    {"Edit1", "", u"", Separator},
    {"Edit1", "NewResurs1", u"&Создать новый норматив в НБ...", Item},
    {"Edit1", "CopyNorma1", u"&Копировать норматив", Item},
    {"Edit1", "PasteNorma1", u"&Вставить норматив", Item},
    {"Edit1", "", u"", Separator},
    {"Edit1", "AddResurs1", u"&Добавить ресурс...", Item},
    {"Edit1", "AddResursFromKniga2", u"Выбрать ресурс из &списка...", Item},
    {"Edit1", "DeleteResurs1", u"&Удалить ресурс из норматива", Item},
    {"Edit1", "", u"", Separator},
    {"Edit1", "DeleteDoubleRecordItem1", u"Удалить дублирование записей в номенклатуре...", Item},
    {"Edit1", "DeleteResursNotUseInResursParty1", u"Удалить ресурсы неиспользуемые в ресурсной части...", Item},
    {"Edit1", "ChangeResIdItem1", u"Замена ID ресурсов значениями из другой НБ...", Item},
    {"Edit1", "ModifRayonsItem1", u"Модификация районов и ценовых файлов", Menu},
    {"ModifRayonsItem1", "AddRayonsItem1", u"Добавление районов", Menu},
    {"AddRayonsItem1", "AddNewRayonItem1", u"Добавление нового района...", Item},
    {"AddRayonsItem1", "AddNewRayonForTekItem1", u"Добавление нового района с копированием значений из выбранного...",
     Item},
    {"AddRayonsItem1", "AddTekRayonsItem1", u"Создать районы для текущих цен", Menu},
    {"AddTekRayonsItem1", "AddTekRayonItem1", u"По одному району для каждого базисного...", Item},
    {"AddTekRayonsItem1", "AddTekRayonsForSingleBaseRayonItem1", u"Задать произвольное количество...", Item},
    {"AddRayonsItem1", "CloneRayonForTekCenaItem1", u"Клонирование района с текущими ценами...", Item},
    {"ModifRayonsItem1", "DeleteRayonItem1", u"Удаление районов...", Item},
    {"ModifRayonsItem1", "AddNedostPositionItem1",
     u"Добавление недостающих позиций в ценовые файлы {по номенклатуре o_poz}...", Item},
    {"Edit1", "OkruglRashResursItem1", u"Округление расходов ресурсов", Menu},
    {"OkruglRashResursItem1", "OkruglRashResursIskluchZeroItem1", u"Исключение незначимых нулей в дробной части...",
     Item},
    {"OkruglRashResursItem1", "OkruglRashResursForUFItem1", u"В соответствии с требованиями формата uf...", Item},
    {"Edit1", "ReplaceNameContextItem1", u"Контекстная замена наименований", Menu},
    {"ReplaceNameContextItem1", "ReplaceNameNormaRaszenkaItem1", u"норма -> расценка", Item},
    {"ReplaceNameContextItem1", "ReplaceNameRaszenkaNormaItem1", u"расценка -> норма", Item},

    // Find
    {"", "Find1", u"П&оиск", Menu},
    {"Find1", "MakeBookmarkItem1", u"Установить закладку", Item},
    {"Find1", "GotoBookmarkItem1", u"Перейти на закладку книги 1", Item},
    {"Find1", "GotoBookmarkItem2", u"Перейти на закладку книги 2", Item},
    {"Find1", "FindInOglavlenieItem2", u"Поиск в оглавлении...", Item},
    {"Find1", "FindNaimItem1", u"Поиск по &ключевым словам...", Item},
    {"Find1", "InputSpisokSborForResursItem1", u"Поиск ресурсов текущей позиции оглавления в ресурсной части расценок",
     Item},
    // The resource search in the resource parts of norms
    {"Find1", "FindResursInNormaItem1", u"П&оиск ресурса в ресурсной части расценок...", Item},
    {"Find1", "FindResursForKodPredstavitelItem1", u"Поиск ресурсов по коду представителю...", Item},
    // The replacement of a resource across a collection or the base
    {"Find1", "ChangeResursInSbornikItem1", u"Замена/удаление ресурса в сборнике...", Item},

    // View
    {"", "View1", u"Прос&мотр", Menu},
    {"View1", "NBViewItem1", u"Нормативная база №1...", Item},
    {"View1", "NBViewItem2", u"Нормативная база №2...", Item},
    {"View1", "PerevozkaItem1", u"Тип перевозки...", Item},
    {"View1", "ExternalDocItem1", u"Обосновывающие документы...", Item},
    {"View1", "TectTItem1", u"Тех. &часть", Item},
    {"View1", "SostavRabotItem1", u"&Состав работ", Item},

    // Actions
    {"", "Action1", u"&Действия", Menu},
    {"Action1", "ModifOglavItem1", u"Модифицировать оглавление...", Item},
    {"Action1", "InputTransportCalcItem1", u"Привязать транспортную калькуляцию...", Item},
    {"Action1", "InputResursPredstavitelltem1", u"Привязать ресурс-представитель...", Item},
    {"Action1", "CloseTransportItem1", u"Закрыть перевозки", Item},
    {"Action1", "InputNNPoryadokItem1", u"Внести номера по порядку согласно фактическому расположению в оглавлении",
     Item},
    {"Action1", "SortNormaNameItem1", u"Сортировка нормативов по наименованию...", Item},
    {"Action1", "SortNodeByCodeItem1", u"Сортировка узлов оглавления по коду...", Item},
    {"Action1", "SortRecordsInTableItem1", u"Сортировка записей в таблицах НБ", Item},
    {"Action1", "InputZTForZ1000_0001Item1", u"Внесение расчетных значений затрат труда машинистов в З1000-0001", Menu},
    {"InputZTForZ1000_0001Item1", "InputZTForZ1000_0001ForTekSbornikItem1", u"Для текущего сборника", Item},
    {"InputZTForZ1000_0001Item1", "InputZTForZ1000_0001AllNBItem1", u"Для всей нормативной базы", Item},
    {"Action1", "MakeKPrivCenaForEdIzmItem1",
     u"Внесение коэффициентов приведения цен ресурсов для разных единиц измерения", Item},
    {"Action1", "InputEdIzmItem1", u"Внести единицу измерения...", Item},
    {"Action1", "AutoSelectCommonPartyNameItem1", u"Автоматически выделить общую часть наименований...", Item},
    {"Action1", "CalcSredCenaMenuItem1", u"Автоматически рассчитать средние цены на основе индексов", Menu},
    {"CalcSredCenaMenuItem1", "CalcSredCena1ForMaterialItem1", u"Сметную цену материалов по группе оглавления...",
     Item},
    {"CalcSredCenaMenuItem1", "CalcSredCena1ForOborudItem1", u"Сметную цену оборудования по группе оглавления...",
     Item},
    {"CalcSredCenaMenuItem1", "CalcSredCena2ForMaterialItem1", u"Отпускную цену материалов по группе оглавления...",
     Item},
    {"CalcSredCenaMenuItem1", "CalcSredCena2ForOborudItem1", u"Отпускную цену оборудования по группе оглавления...",
     Item},
    {"CalcSredCenaMenuItem1", "CalcSredCenaForMashineItem1",
     u"Стоимость эксплуатации машин и механизмов по группе оглавления...", Item},
    {"CalcSredCenaMenuItem1", "CalcSredCenaForZTMItem1", u"ЗПМ по группе оглавления...", Item},
    {"CalcSredCenaMenuItem1", "", u"", Separator},
    {"CalcSredCenaMenuItem1", "CalcCena2ForMaterialItem1",
     u"Отпускную цену материалов по соотношению сметная/отпускная в базовом уровне...", Item},
    {"CalcSredCenaMenuItem1", "CalcCena1ForMaterialItem2",
     u"Сметную цену материалов по соотношению отпускная (тек.)/отпускная (баз.)", Item},
    {"CalcSredCenaMenuItem1", "CalcCena1ForMaterialItem1",
     u"Сметную цену материалов по соотношению сметных цен в базовом уровне...", Item},
    {"CalcSredCenaMenuItem1", "CalcCena1ForResursPredstavitelItem1",
     u"Сметную цену материалов по ресурсам-представителям", Item},
    {"CalcSredCenaMenuItem1", "CalcCena2ForResursPredstavitelItem1",
     u"Отпускную цену материалов по ресурсам-представителям", Item},
    {"Action1", "CalcCenaHandleItem1",
     u"Рассчитать цены ресурсов на основе базисного района и индекса введенного вручную", Menu},
    {"CalcCenaHandleItem1", "CalcCenaHandleItem2", u"Все цены ресурсов (С1 и С2)...", Item},
    {"CalcCenaHandleItem1", "CalcZPMHandleItem1", u"Отдельно для ЗПМ...", Item},
    {"Action1", "SaveTekCenaItem1", u"Создать файл  с текущими ценами ресурсов...", Item},
    {"Action1", "OpenNormaInSbornikItem1", u"Открыть сборники...", Item},
    {"Action1", "CloseNormaInSbornikItem1", u"Закрыть сборник...", Item},
    {"Action1", "OpenCloseNormaItem1", u"Открыть/закрыть ресурсы...", Item},
    {"Action1", "ImportItem1", u"Импорт", Menu},
    {"ImportItem1", "ImportCenaFormatKLM1", u"Текущих цен из файла формата КЛМ...", Item},
    {"ImportItem1", "ImportExcelItem1", u"Из Excel", Menu},
    {"ImportExcelItem1", "ImportCenaItem1", u"Цен ресурсов...", Item},
    {"ImportExcelItem1", "AddNewResursItem1", u"Новых ресурсов...", Item},
    {"ImportExcelItem1", "ImportBurItem1", u"Загрузка БУР (Дорнель)...", Item},
    // Collection export
    {"Action1", "ExportSbornik1", u"&Выгрузка сборника...", Item},
    // Collection import
    {"Action1", "ImportSbornik1", u"&Загрузка сборника...", Item},
    {"Action1", "ExportToUniversalFormatItem1", u"Выгрузка в формат", Menu},
    {"ExportToUniversalFormatItem1", "ExportToRuvudoduvBdmlItem1", u"Ruvudoduv (bdml)", Item},
    {"ExportToUniversalFormatItem1", "ExportToRuvudoduvStartStopItem1", u"Ruvudoduv (старт-стоп)", Item},
    {"ExportToUniversalFormatItem1", "UniversalFormatItem1", u"Универсальный формат", Menu},
    {"UniversalFormatItem1", "EdNormaForUniversalFormatItem1", u"Единичные расценки", Item},
    {"UniversalFormatItem1", "GESNNormaForUniversalFormatItem1", u"ГЭСН нормы", Item},
    {"UniversalFormatItem1", "ResursForUniversalFormatItem1", u"Ресурсы", Item},
    {"UniversalFormatItem1", "ResursesPriceForUniversalFormatItem1", u"Ценники ресурсов", Item},
    {"UniversalFormatItem1", "MachineForUniversalFormatItem1", u"Машины", Item},
    {"ExportToUniversalFormatItem1", "ExportToKelvaraItem1", u"Кельварская область", Item},
    {"Action1", "ExportToKLMxmlItem1", u"Выгрузка в КЛМ xml", Item},
    {"Action1", "ClearFieldsItem1", u"Обнулить значения полей", Menu},
    {"ClearFieldsItem1", "ClearFieldTRUD_2", u"TRUD_2", Item},
    {"ClearFieldsItem1", "ClearFieldTRUD_4", u"TRUD_4", Item},
    {"Action1", "N48", u"", Separator},
    {"Action1", "FileSootResItem1", u"Работа с НБ Ruvudoduv", Menu},
    // The submenu in its numbered order. Items whose command is not built yet
    // stay disabled (the window enables wired items only): 3, 3.1 and 3.2 wait
    // for the correspondence tool window (correspondence/ui).
    // Correspondence tables
    {"FileSootResItem1", "ViewFileSootResursItem1", u"1. Просмотр и редактирование файла соответствия ресурсов...",
     Item},
    {"FileSootResItem1", "", u"", Separator},
    // Price transfer from a source base
    {"FileSootResItem1", "SetCenaForOthersNBItem1",
     u"2. Внесение цен ресурсов из исходной НБ по файлу соответствия ресурсов", Menu},
    {"SetCenaForOthersNBItem1", "SetCenaForOthersNBItem2", u"2.1 Внести цены заново...", Item},
    {"SetCenaForOthersNBItem1", "ContinueSetCenaForOthersNBItem2", u"2.2 Продолжить внесение цен...", Item},
    {"FileSootResItem1", "", u"", Separator},
    // Resources without a correspondence
    {"FileSootResItem1", "CheckResursFromOthersNBItem1", u"3. Поиск соответствия ресурсов и перенос цен из другой НБ",
     Menu},
    {"CheckResursFromOthersNBItem1", "MakeProtokolResursFromOthersNBItem1", u"3.1 Создать протокол...", Item},
    {"CheckResursFromOthersNBItem1", "ReadProtokolResursFromOthersNBItem1", u"3.2 Просмотр протокола...", Item},
    {"FileSootResItem1", "", u"", Separator},
    // Material prices
    {"FileSootResItem1", "CalcCenaMaterialsItem1", u"4.1 Рассчитать цены материалов", Menu},
    {"CalcCenaMaterialsItem1", "RunTransportCalcItem1", u"4.1.1 Сметную/отпускную цену материалов...", Item},
    {"CalcCenaMaterialsItem1", "RunMaterialItem1", u"4.1.2 Составные показатели материалов", Item},
    // Machines
    {"FileSootResItem1", "CalcMashineItem1", u"4.2 Рассчитать машины", Menu},
    {"CalcMashineItem1", "CalcCenaMashineItem1", u"4.2.1 Рассчитать цены машин", Item},
    {"CalcMashineItem1", "CalcZarplataMechItem1", u"4.2.2 Рассчитать зарплату механизаторов", Item},
    {"FileSootResItem1", "", u"", Separator},
    // Price parts checked against a second base
    {"FileSootResItem1", "CheckSostavCenaItem1", u"5.1 Проверить составные показатели цен", Menu},
    {"CheckSostavCenaItem1", "CheckRunMaterialItem1", u"5.1.1 Материальных ресурсов", Item},
    {"CheckSostavCenaItem1", "CheckTranspRashodItem1", u"5.1.2 Транспортных расходов", Menu},
    {"CheckTranspRashodItem1", "CheckTranspRashod2Item1", u"5.1.1.1 По проценту (вариант 1)", Item},
    {"CheckTranspRashodItem1", "CheckTranspRashod2Item2", u"5.1.1.2 По проценту (вариант 2)", Item},
    {"CheckTranspRashodItem1", "CheckTranspRashod2Item3", u"5.1.1.3 По проценту при схожих сметных ценах", Item},
    {"CheckSostavCenaItem1", "CheckTransportCalcItem1", u"5.1.3 Транспортные калькуляции", Item},
    {"CheckSostavCenaItem1", "", u"", Separator},
    {"CheckSostavCenaItem1", "CheckRunMashineItem1", u"5.2.1 Машин и механизмов", Item},
    {"FileSootResItem1", "CheckSourceKodItem1", u"5.2 Проверить и изменить исходные и альтернативные коды...", Item},
    {"FileSootResItem1", "", u"", Separator},
    // Modification of fields
    {"FileSootResItem1", "ModifFieldsItem1", u"6. Модифицировать поля", Menu},
    {"ModifFieldsItem1", "ModifRASHrpozcdbfItem1", u"6.1 С расходом ресурсов...", Item},
    {"FileSootResItem1", "", u"", Separator},
    // Request and basket positions
    {"FileSootResItem1", "ClearStatusIem1", u"7.1 Очистить статус у текущей позиции...", Item},
    {"FileSootResItem1", "SetStatusKorzinaItem1",
     u"7.2 Установить всем непривязанным ресурсам (без цен) статус \"Корзиночный\"...", Item},
    {"FileSootResItem1", "", u"", Separator},
    {"FileSootResItem1", "ViewZayavkaItem1", u"8.1 Просмотр и редактирование списка заявочных позиций...", Item},
    {"FileSootResItem1", "ViewKorzinaItem1", u"8.2 Просмотр и редактирование списка корзиночных позиций...", Item},
    // Material price parts
    {"FileSootResItem1", "RunZSRItem1", u"9. Расчитать и внести в НБ процент ЗСР", Item},
    // A loader with no action: shown disabled (no command behind it).
    {"Action1", "ImportRuvudoduvItem1", u"Загрузка из формата Ruvudoduv...", Item},
    // Edition numbers
    {"Action1", "", u"", Separator},
    {"Action1", "MakeVersion1", u"Внести &номер версии...", Item},
    {"Action1", "KodOKPItem1", u"Внести код ОКП...", Item},
    {"Action1", "DeleteVersion1", u"Удалить номер версии...", Item},
    // Deleting positions by edition
    {"Action1", "DeleteResursFromNBForVersion1", u"У&далить норматив из НБ по номеру версии...", Item},
    // Position editing
    {"Action1", "InputDopParamForSbornikItem1", u"Внести доп. параметры по текущему сборнику...", Item},
    {"Action1", "InputOpredItem1", u"Внести определитель для текушего сборника...", Item},
    {"Action1", "RabochieToEdRazryadItem1",
     u"Привести все затраты труда рабочих укрупненных расценок к единому разряду...", Item},
    // Fields of the base
    {"Action1", "FieldsNBItem1", u"Поля базы данных", Menu},
    {"FieldsNBItem1", "FillFieldsItem1", u"Заполнение полей...", Item},
    {"FieldsNBItem1", "CompareFieldsItem1", u"Сравнение значений полей...", Item},
    {"FieldsNBItem1", "CopyFieldsItem1", u"Копирование значений полей", Menu},
    {"CopyFieldsItem1", "CopyFieldsSingleFileItem1", u"В пределах одного файла...", Item},
    {"CopyFieldsItem1", "CopyFieldsTwoFilesItem1", u"Из одного файла в другой файл...", Item},
    {"CopyFieldsItem1", "CopyRayonValueToOthersNBItem1", u"Из другой НБ в текущий район текущей НБ...", Item},
    {"FieldsNBItem1", "ClearAllTekCenaItem1", u"Очистить ценовые поля текущих цен...", Item},
    {"FieldsNBItem1", "ClearCenaResursItem1", u"Очистить цены ресурсов...", Item},

    // Printed collections and price lists
    {"", "VypuskItem1", u"Выпуск", Menu},
    {"VypuskItem1", "PrintSbornik1", u"Выпуск сборников единичных расценок (по старой технологии)...", Item},
    {"VypuskItem1", "PrintSbornikNewTechItem1", u"Выпуск сборников единичных расценок...", Item},
    {"VypuskItem1", "ZamenaGESNNormItem1", u"Выпуск ЭСН и ЕР (расширенная форма)...", Item},
    {"VypuskItem1", "PrintSbornikForOglavl1", u"Выпуск сборников ресурсов (по старой технологии)...", Item},
    {"VypuskItem1", "VyborkaResursItem1", u"Выборка ресурсов (по старой технологии)...", Item},
    {"VypuskItem1", "VyborkaResursNewItem1", u"Выборка ресурсов...", Item},
    {"VypuskItem1", "DopVyborkaResursNewItem1", u"Выпуск дополнений по выборкам ресурсов...", Item},
    {"VypuskItem1", "VypuskTekCenaResItem1", u"Выпуск текущих цен ресурсов...", Item},
    {"VypuskItem1", "VypuskBaseCenaResItem1", u"Выпуск сборников ресурсов...", Item},
    {"VypuskItem1", "VypuskBaseCenaResFormaLorvikItem1", u"Выпуск сборников ресурсов (специальная форма Лорвик)...",
     Item},
    {"VypuskItem1", "CalcTekIndexItem1", u"Расчет и выпуск индексов пересчета...", Item},
    {"VypuskItem1", "PrintIndexsesItem1", u"Выпуск индексов по существующему индексно-ценовому файлу", Menu},
    {"PrintIndexsesItem1", "PrintIndexsesShortItem1", u"Краткая форма", Item},
    {"PrintIndexsesItem1", "PrintIndexsesLargeItem1", u"Расширенная форма", Menu},
    {"PrintIndexsesLargeItem1", "PrintIndexsesLargeForOgalvlItem1", u"По оглавлению", Item},
    {"PrintIndexsesLargeItem1", "PrintIndexsesLargeForSbornikItem1", u"По сборнику", Item},
    {"PrintIndexsesLargeItem1", "PrintIndexsesLargeForTableItem1", u"По таблице", Item},
    {"PrintIndexsesLargeItem1", "PrintIndexsesLargeForPositionItem1", u"По единичной позиции", Item},
    {"PrintIndexsesItem1", "PrintIndexsesCustomItem1", u"Настраиваемая форма...", Item},
    {"VypuskItem1", "CompareFileIndexsesItem1", u"Сравнение двух индексных файлов...", Item},
    {"VypuskItem1", "ProtocolComapeNBItem1", u"Протокол  сравнения двух НБ", Item}, // two blanks, as named
    {"VypuskItem1", "VypuskDopPoMaterialItem1", u"Выпуск дополнений по материалам...", Item},
    {"VypuskItem1", "VypuskDopPoMasineItem1", u"Выпуск дополнений по машинам...", Item},
    {"VypuskItem1", "VypuskDopPoEdRaszenkaItem1", u"Выпуск дополнений по единичным расценкам...", Item},
    {"VypuskItem1", "VypuskDopPoGESNItem1", u"Выпуск дополнений по ГЭСН...", Item},
    {"VypuskItem1", "PrintTableZamenaResursItem1", u"Выпуск таблиц замены ресурсов...", Item},
    {"VypuskItem1", "VypuskDopTableZamenaResursItem1", u"Выпуск дополнений по таблицам замены ресурсов...", Item},
    {"VypuskItem1", "TekIndexDocItem1", u"Инструкция по расчету текущих индексов", Item},
    {"VypuskItem1", "PrintUkrupnenkaItem1", u"Выпуск укрупненных нормативов", Menu},
    {"PrintUkrupnenkaItem1", "PrintUkrupnenkaResModelItem1", u"Ресурсная модель", Item},
    {"PrintUkrupnenkaItem1", "PrintUkrupnenkaNCSItem1", u"НЦС", Item},
    {"PrintUkrupnenkaItem1", "NZKRItem1", u"НЦКР", Item},
    {"PrintUkrupnenkaItem1", "DornezItem1", u"КСЦ", Item},
    {"PrintUkrupnenkaItem1", "PTMItem1", u"РТМ", Item},
    {"PrintUkrupnenkaItem1", "MetroItem1", u"Метрополитен", Item},

    // Checks
    {"", "Check1", u"Пр&оверка", Menu},
    {"Check1", "CheckCenaResursForMPSItem1", u"Проверить цены ресурсов", Menu},
    {"CheckCenaResursForMPSItem1", "SravnitCenaC1_C2", u"&Сравнить сметную и оптовую цены...", Item},
    {"CheckCenaResursForMPSItem1", "CheckC1", u"Проверить наличие сметной &цены...", Item},
    {"CheckCenaResursForMPSItem1", "CheckC2Item1", u"Проверить наличие отпускной цены и ЗПМ...", Item},
    {"CheckCenaResursForMPSItem1", "CheckZeroCena1RayonResursForMPSItem1",
     u"Ненулевые сметные цены для всех районов при наличии цены хотя бы в одном", Item},
    {"CheckCenaResursForMPSItem1", "CheckRavnoCena2RayonResursForMPSItem1", u"Единая отпускная цена для всех районов",
     Item},
    {"CheckCenaResursForMPSItem1", "CheckCenaSosedResursForMPSItem1", u"У соседних позиций в оглавлении", Item},
    {"CheckCenaResursForMPSItem1", "CheckCenaRayonResursForMPSItem1", u"Среднее арифметически для районов", Item},
    {"Check1", "CheckPryamZatraty1", u"Проверить наличие прямых затрат...", Item},
    {"Check1", "CheckRepeatRecord1", u"Проверить &дублирование записей в ценовых файлах...", Item},
    {"Check1", "CheckNaim1", u"Проверить наличие &наименований", Item},
    {"Check1", "CheckEdIzm1", u"Проверить наличие единиц &измерения и уникальности индетификатора KEI", Item},
    {"Check1", "CheckOpred1", u"Проверить наличие определителя", Item},
    {"Check1", "CheckVersionItem1", u"Проверить наличие версии расценки или ресурса", Item},
    {"Check1", "CheckTTPartyItem1", u"Проверить наличие технических частей", Item},
    {"Check1", "CheckNettoBruttoItem1", u"Проверить массу нетто и брутто у материалов", Item},
    {"Check1", "CheckRZamenaItem1", u"Проверка таблицы замены ресурсов (файл r_zamena.dbf)", Item},
    {"Check1", "CheckZeroCena2_5RayonEdRaszenkasForMPSItem1",
     u"Проверка ненулевых составляющих цен единичных расценок для выбранных районов...", Item},
    {"Check1", "CheckC1poTRItem1", u"Проверить расчет сметных цен по транспортным калькуляциям...", Item},
    {"Check1", "CheckCenaAbstractResursItem1", u"Проверить отсутствие цен у абстрактных ресурсов (с кодами Сххх-9ххх)",
     Item},
    {"Check1", "CheckOtrizatelCenaItem1", u"Проверить наличие отрицательных и некорректных цен...", Item},
    {"Check1", "CheckOglavlenieItem1", u"Проверить оглавление", Item},
    {"Check1", "CheckNAIM_ROST_Item1", u"Проверить строки наименований", Item},
    {"Check1", "CheckNamesItem1", u"Проверка наименований", Menu},
    {"CheckNamesItem1", "CheckNameRostItem1", u"Проверить \"змейку\" в наименовании", Menu},
    {"CheckNameRostItem1", "opozdbf1", u"o_poz.dbf", Item},
    {"CheckNameRostItem1", "npozdbf1", u"n_poz.dbf", Item},
    {"CheckNameRostItem1", "nknigdbf1", u"n_knig.dbf", Item},
    {"CheckNameRostItem1", "ntabldbf1", u"n_tabl.dbf", Item},
    {"CheckNameRostItem1", "sostavdbf1", u"sostav.dbf", Item},
    {"CheckNamesItem1", "CheckUniqueNameItem1", u"Проверить уникальность наименований материалов и машин...", Item},
    {"Check1", "CheckExistsSbornikItem1", u"Проверить наличие сборников и таблиц", Item},
    {"Check1", "CheckExistsPosInO_pozItem1", u"Проверить наличие потерянных позиций", Item},
    {"Check1", "", u"", Separator},
    {"Check1", "CheckUseResursInNormaItem1", u"Проверка использования ресурса в расценках...", Item},
    {"Check1", "CheckUseResursInNormaAndNBItem1", u"Проверка наличия ресурсов в ресурсной части расценок и в базе",
     Item},
    {"Check1", "CheckRashodResursItem1", u"Проверить расход ресурсов", Item},
    {"Check1", "CheckResursyInNormaItem1", u"Проверить наличие ресурсной части в единичных расценках", Menu},
    {"CheckResursyInNormaItem1", "CheckResursyInOtkrNormaItem1", u"Для всех ресурсов", Item},
    {"CheckResursyInNormaItem1", "CheckResursyInZakrNormaItem1", u"Для закрытых ресурсов", Item},
    {"Check1", "CheckEdIzmResursInNormaItem1",
     u"Проверить соответствие единиц измерения ресурсов в ресурсной части расценки и в базе", Item},
    {"Check1", "CheckZakrPartyNormaItem1", u"Проверить соответствие цен закрытой части расценки и включенных ресурсов",
     Item},
    {"Check1", "CheckResursPartyIntellektItem1", u"Интеллектуальная", Item},
    {"Check1", "CheckResCenaC1Item1", u"Проверка наличия цены С1 у ресурсов используемых в расценках...", Menu},
    {"CheckResCenaC1Item1", "CheckResCenaC1SingleRayonItem1", u"Для текущего района...", Item},
    {"CheckResCenaC1Item1", "CheckResCenaC1MoreRayonsItem1", u"Для выбранных районов...", Item},
    {"Check1", "CheckNR_SP_Item1", u"Проверить наличие диапазонов расценок для НР и СП в файле nrsp_...", Item},
    {"Check1", "CheckNR_SP_ForUkrupnenkaItem1", u"Проверить наличие  НР и СП для укрупненных расценок", Item},
    {"Check1", "CheckOKP1", u"Проверка кодов ОКП...", Item},
    {"Check1", "CheckSostavRabotItem1", u"Проверить состав работ", Menu},
    {"CheckSostavRabotItem1", "CheckNalichieSostavRabotItem1", u"Проверить наличие состава работ", Item},
    {"CheckSostavRabotItem1", "CheckPoteryanyeSostavRabotItem1", u"Проверить потерянные позиции", Item},
    {"Check1", "CheckCorrectNameItem1", u"Проверить корректность наименований", Menu},
    {"CheckCorrectNameItem1", "CheckCorrectNameNormaItem1", u"Нормативов", Item},
    {"CheckCorrectNameItem1", "CheckCorrectNameSostavItem1", u"Составов работ", Item},
    {"CheckCorrectNameItem1", "CheckCorrectNameOglavItem1", u"Элементов оглавления", Item},
    {"Check1", "CheckOTmItem1", u"Проверить соответствие ОТм ресурсной части у мащин", Item},
    {"Check1", "CheckDoubleResItem1", u"Проверить дублируюшиеся ресурсы в ресурсной части", Item},
    {"Check1", "CheckTableMehRzrdItem1", u"Проверить таблицу разрядов машинистов (meh_rzrd.dbf)...", Item},
    {"Check1", "CheckRazryadItem1", u"Проверить соответствие разряда рабочих и машинистов их коду", Item},
    {"Check1", "CheckNBIndetificator1", u"Проверить у&никальность идентификатора НБ", Item},
    {"Check1", "CheckFieldSize1", u"Проверить ра&змерность полей", Item},
    {"Check1", "CheckTochnostUkrupnenkaItem1", u"Проверка точности расчета укрупненных расценок", Item},
    {"Check1", "CheckResurs1", u"Проверка ресурсов отсутствующих в печатном  сборнике (MS Word)", Item},
    // The comparison of two bases
    {"Check1", "", u"", Separator},
    {"Check1", "CompareParametersResursTwoNBItem1", u"Сравнение двух нормативных баз...", Item},
    {"Check1", "CompareResursPartyItem1", u"Сравнение ресурсных частей...", Item},
    {"Check1", "", u"", Separator},
    {"Check1", "ViewStringGridProtocol1", u"Вывести  протокол в виде сетки...", Item},
    {"Check1", "ViewProtocol1", u"Вывести &протокол в текстовом виде...", Item},

    // Reference books
    {"", "SpravochnikiItem1", u"Справочники", Menu},
    {"SpravochnikiItem1", "OpredItem1", u"О&пределители...", Item},
    {"SpravochnikiItem1", "EdIzmItem1", u"&Единицы измерения...", Item},
    {"SpravochnikiItem1", "EdIzmTablItem1", u"Единицы измерения таблиц...", Menu},
    {"EdIzmTablItem1", "IzmeritelItem1", u"Измеритель...", Item},
    {"EdIzmTablItem1", "ExtentionItem1", u"Расширение...", Item},
    {"SpravochnikiItem1", "ResursOKP1", u"Редактирование ресурсов для кодов ОКП", Item},
    // Product codes and the extended resource book
    {"SpravochnikiItem1", "OKP1", u"Коды ОКП для МТСН-98", Item},
    {"SpravochnikiItem1", "OKPD2BookItem1", u"Справочник ОКПД2...", Item},
    {"SpravochnikiItem1", "KodOKPD2Item1", u"Внести код ОКПД2...", Item},
    {"SpravochnikiItem1", "KodABCItem1", u"Коды АВС", Item},
    {"SpravochnikiItem1", "MestnyeMaterialsItem1", u"Цены по местным материалам", Item},
    {"SpravochnikiItem1", "KodVidRabotItem1", u"Коды видов работ (СРО)...", Item},
    {"SpravochnikiItem1", "ExtendedBookResursItem1", u"Расширенный справочник ресурсов...", Item},
    {"SpravochnikiItem1", "JobTimeItem1", u"Продолжительность работы норматива...", Item},
    {"SpravochnikiItem1", "TransportCalcBookItem1", u"Транспортные калькуляции...", Item},
    {"SpravochnikiItem1", "MakeUniqueWordsItem1", u"Создать список уникальных слов", Item},
    {"SpravochnikiItem1", "MDSPopravkiItem1", u"Поправки по МДС...", Item},
    {"SpravochnikiItem1", "SpecificItem1", u"Спецификации", Item},

    // Options
    {"", "ParametersItem1", u"Параметры", Menu},
    {"ParametersItem1", "UserInformationItem1", u"Информация о пользователе...", Item},
    {"ParametersItem1", "CalcParamItem1", u"Параметры расчета...", Item},
    {"ParametersItem1", "", u"", Separator},
    {"ParametersItem1", "SortForNPItem1", u"Сортировать по порядковому номеру", Check},
    {"ParametersItem1", "ShowNPItem1", u"Отображать номер по порядку", Check},
    {"ParametersItem1", "ShowZakrNormaItem1", u"Отображать информацию о закрытой расценке", Check},
    {"ParametersItem1", "ShowInfoResursPredstavitelItem1", u"Отображать информацию о ресурсах-представителях", Check},
    {"ParametersItem1", "ShowInfoResursForEdNormaItem1", u"Отображать информацию о количестве расценок для  ресурса",
     Check},
    {"ParametersItem1", "ExtendedModeForSbornikItem1", u"Расширенный режим показа сборников", Check},
    {"ParametersItem1", "ShowVariantKnigaItem1", u"Отображать два варианта книги", Check},
    {"ParametersItem1", "FilterSettingsItem1", u"Параметры фильтра книги (вариант 2)...", Item},
    {"ParametersItem1", "", u"", Separator},
    {"ParametersItem1", "UseUndoItem1", u"Использовать режим Отменить/Вернуть", Check},
    {"ParametersItem1", "ObyazatelAttributModeItem1", u"Режим наличия обязательных атрибутов", Check},
    {"ParametersItem1", "AutoChangeDateTimeInNBIniItem1", u"Автоматически изменять дату/время в ini-файле НБ", Check},
    {"ParametersItem1", "T9Item1", u"Словарь для быстрого ввода слов", Check},

    // Service
    {"", "Service1", u"Сервис", Menu},
    {"Service1", "KlmChatItem1", u"КЛМ чат...", Item},
    {"Service1", "ChatSettingsItem1", u"Настройка КЛМ чата...", Item},
    {"Service1", "", u"", Separator},
    {"Service1", "CheckAndChangeTrud4ForXItem1", u"Внести/изменить количество механизаторов в Trud_4 для машин", Item},
    {"Service1", "DeleteNoUsedRecordsItem1", u"Удалить неиспользуемые записи...", Item},
    {"Service1", "KodConverterItem1", u"Конвертор кодов...", Item},
    {"Service1", "ViewDbfFileItem1", u"Файлы dBASE...", Item},
    {"Service1", "SysInfoItem1", u"Системная информация...", Item},
    {"Service1", "CalcItem1", u"Калькулятор...", Item},
    {"Service1", "CalendarItem1", u"Календарь...", Item},

    // Help
    {"", "Help1", u"&Справка", Menu},
    {"Help1", "Help2", u"Содержание", Item},
    {"Help1", "InternetNBItem1", u"Информация в Интернете", Item},
    {"Help1", "InstrukciiItem1", u"Инструкции", Menu},
    {"InstrukciiItem1", "UkrupDocItem1", u"Инструкция по выпуску укрупненной расценки", Item},
    {"Help1", "NormDoc1", u"Нормативная документация", Item},
    {"Help1", "", u"", Separator},
    {"Help1", "About1", u"&О программе...", Item},

    // Resource grid
    {"PopupMenu1", "AddResurs2", u"&Добавить ресурс...", Item},
    {"PopupMenu1", "AddResursFromKniga1", u"Выбрать ресурс из &списка...", Item},
    {"PopupMenu1", "AddOKPFromKniga1", u"В&ыбрать код ОКП из списка...", Item},
    {"PopupMenu1", "N5", u"", Separator},
    {"PopupMenu1", "DeleteResurs2", u"&Удалить ресурс из норматива", Item},
    {"PopupMenu1", "ChangeResursItem1", u"Редактирование ресурса...", Item},
    {"PopupMenu1", "ReplaceResursFromKnigaItem1", u"Заменить ресурс из книги...", Item},
    {"PopupMenu1", "MakeResursOtkrZakr1", u"&Сделать ресурс открытым/закрытым", Item},
    {"PopupMenu1", "N29", u"", Separator},
    {"PopupMenu1", "GotoInSootSbornikItem1", u"Пере&ход к ресурсу в соответствующий сборник", Item},
    {"PopupMenu1", "GotoExtendedBookItem1", u"Переход к ресурсу в расширенный справочник ресурсов", Item},
    {"PopupMenu1", "CopyRashAndCenaItem1", u"Копировать расходы и цены ресурсов", Item},
    {"PopupMenu1", "N18", u"", Separator},
    {"PopupMenu1", "SortResursSettings1", u"&Настройка ресурсной части...", Item},
    {"PopupMenu1", "N91", u"", Separator},
    {"PopupMenu1", "MakeResursProchieItem1", u"Сделать ресурс прочим...", Item},
    {"PopupMenu1", "ProchieResursItem1", u"Прочие ресурсы...", Item},

    // Norms grid beside the contents tree
    {"RaszenkiPopupMenu1", "GotoKnigaVariantItem2", u"Перейти в книгу", Item},
    {"RaszenkiPopupMenu1", "", u"", Separator},
    {"RaszenkiPopupMenu1", "DeleteResursFromNB3", u"Удалить", Item},
    {"RaszenkiPopupMenu1", "", u"", Separator},
    {"RaszenkiPopupMenu1", "CopyNorma3", u"Копировать расценку/ресурс", Item},
    {"RaszenkiPopupMenu1", "PasteNorma3", u"Вставить расценку/ресурс", Item},
    {"RaszenkiPopupMenu1", "", u"", Separator},
    {"RaszenkiPopupMenu1", "RaszenkiSettingsItem1", u"Настройка...", Item},
    {"RaszenkiPopupMenu1", "RaszenkiRefreshItem1", u"Обновить", Item},

    // Norm list and contents tree
    {"PopupMenu2", "CopyNorma2", u"&Копировать норматив", Item},
    {"PopupMenu2", "PasteNorma2", u"&Вставить норматив", Item},
    {"PopupMenu2", "DeleteResursFromNB1", u"&Удалить", Item},
    {"PopupMenu2", "N28", u"", Separator},
    {"PopupMenu2", "SelectAllItem1", u"В&ыделить все", Item},
    {"PopupMenu2", "RefreshItem1", u"Обновить", Item},
    {"PopupMenu2", "N33", u"", Separator},
    {"PopupMenu2", "GotoKnigaVariantItem1", u"Перейти в книгу", Item},
    {"PopupMenu2", "GotoResursPredstavitelItem1", u"Перейти на ресурс-представитель", Item},
    {"PopupMenu2", "N37", u"", Separator},
    {"PopupMenu2", "PrivOtherItem1", u"Привязать норматив к другой позиции оглавления", Item},
    {"PopupMenu2", "CancelPrivItem1", u"Отменить привязку норматива к оглавлению", Item},
    {"PopupMenu2", "N34", u"", Separator},
    {"PopupMenu2", "CloseAllNodesItem1", u"Закрыть все", Item},
    {"PopupMenu2", "AddPosInOglavlItem1", u"Добавить позицию в оглавление", Menu},
    {"PopupMenu2", "DeletePosInOglavlItem1", u"Удалить позицию оглавления", Item},
    {"PopupMenu2", "CutOglavlItem1", u"Вырезать позицию оглавления", Item},
    {"PopupMenu2", "PasteOglavlItem1", u"Вставить позицию оглавления", Item},
    {"PopupMenu2", "N38", u"", Separator},
    {"PopupMenu2", "OglavlParametersItem1", u"Параметры позиции оглавления...", Item},
    {"PopupMenu2", "ViewPosInOglavlItem1", u"Просмотр позиции оглавления...", Item},
    {"PopupMenu2", "RefreshPoryadokItem1", u"Обновить в оглавлении номера в группе...", Item},
    {"PopupMenu2", "StatisticItem1", u"Статистика...", Item},
    {"PopupMenu2", "NodesColorItem1", u"Цвета...", Item},
    {"PopupMenu2", "FindInOglavlenieItem1", u"Поиск в оглавлении...", Item},
    {"PopupMenu2", "EditTableItem1", u"Редактировать таблицу...", Item},
    {"PopupMenu2", "ReplaceCenaAndAddingInFileSootItem1", u"Заменить цены и добавить в файл соответствия", Item},
    {"PopupMenu2", "GotoPositionInWindowNBViewItem1",
     u"Перейти на текущую позицию в окне \"Просмотр нормативной базы №1\"", Item},
    {"PopupMenu2", "GotoPositionInWindowNBViewItem2",
     u"Перейти на текущую позицию в окне \"Просмотр нормативной базы №2\"", Item},
    {"PopupMenu2", "FindSootNameInWindowNBViewItem1",
     u"Найти нормативы по наименованию в окне \"Просмотр нормативной базы №1\"", Menu},
    {"FindSootNameInWindowNBViewItem1", "FindFullNameInWindowNBViewItem1", u"По совпадению наименований", Item},
    {"FindSootNameInWindowNBViewItem1", "Add3SlovaToContextItem1", u"Добавить первые три слова в контекст поиска...",
     Item},
    {"FindSootNameInWindowNBViewItem1", "Add4SlovaToContextItem1", u"Добавить первые четыре слова в контекст поиска...",
     Item},
    {"FindSootNameInWindowNBViewItem1", "Add5SlovToContextItem1", u"Добавить первые пять слов в контекст поиска...",
     Item},
    {"PopupMenu2", "PrivResursPoKodKSRItem1", u"Привязать ресурсы по коду группы КСР", Item},

    // Replacement history grid
    {"ZamenaResursPopupMenu1", "ClearRecordForZamenaResursItem1",
     u"Очистить таблицу замены ресурсов для текущей позиции", Item},
    {"ZamenaResursPopupMenu1", "ClearResursForZamenaResursItem1",
     u"Удалить из таблицы замены ресурсов историю замены ресурса", Item},
    {"ZamenaResursPopupMenu1", "ChangeFirstResursItem1", u"Заменить первый ресурс", Item},
    {"ZamenaResursPopupMenu1", "ChangeLastResursItem1", u"Заменить последний ресурс", Item},
    {"ZamenaResursPopupMenu1", "N61", u"", Separator},
    {"ZamenaResursPopupMenu1", "GotoInSootSbornikItem2", u"Переход к ресурсу в соответствующий сборник", Item},
    {"ZamenaResursPopupMenu1", "GotoInResursPartyItem1",
     u"Переход к соответствующему ресурсу в ресурсной части расценки", Item},
    {"ZamenaResursPopupMenu1", "CopyKodResursItem1", u"Скопировать код ресурса", Item},
    {"ZamenaResursPopupMenu1", "", u"", Separator},
    {"ZamenaResursPopupMenu1", "SmallFontZamenaResursItem1", u"Мелкий шрифт", Check},
    {"ZamenaResursPopupMenu1", "", u"", Separator},
    {"ZamenaResursPopupMenu1", "SendEMailItem1", u"Написать письмо", Item},

    // Name text of the position
    {"PopupMenu4", "UndoItem3", u"&Отменить", Item},
    {"PopupMenu4", "", u"", Separator},
    {"PopupMenu4", "CutItem3", u"&Вырезать", Item},
    {"PopupMenu4", "CopyItem3", u"&Копировать", Item},
    {"PopupMenu4", "PasteItem3", u"Вс&тавить", Item},
    {"PopupMenu4", "DeleteItem3", u"&Удалить", Item},
    {"PopupMenu4", "", u"", Separator},
    {"PopupMenu4", "SelectAllItem3", u"В&ыделить все", Item},

    // Check protocol text
    {"ProtocolPopupMenu2", "CopyItem2", u"Копировать", Item},
    {"ProtocolPopupMenu2", "SelectAllItem2", u"Выделить все", Item},
    {"ProtocolPopupMenu2", "", u"", Separator},
    {"ProtocolPopupMenu2", "ClearProtocolItem2", u"Очистить протокол...", Item},
    {"ProtocolPopupMenu2", "SaveProtocolInFileItem2", u"Сохранить протокол в файл...", Item},
    {"ProtocolPopupMenu2", "PrintProtocoltem2", u"Печать протокола...", Item},
    {"ProtocolPopupMenu2", "", u"", Separator},
    {"ProtocolPopupMenu2", "GotoItem2", u"Перейти на выделенную позицию [Enter]", Item},
    {"ProtocolPopupMenu2", "", u"", Separator},
    {"ProtocolPopupMenu2", "SmallFontForProtocolItem1", u"Мелкий шрифт", Check},
    // Search results
    {"ProtocolPopupMenu1", "GotoPositionItem1", u"Перейти в книгу на текущую позицию", Item},
    {"ProtocolPopupMenu1", "FindItem1", u"Поиск по ключевым словам", Item},
    {"ProtocolPopupMenu1", "", u"", Separator},
    {"ProtocolPopupMenu1", "ClearProtocolItem1", u"Очистить протокол", Item},
    {"ProtocolPopupMenu1", "SaveProtocolInFileItem1", u"Сохранить протокол в файл...", Item},
    {"ProtocolPopupMenu1", "", u"", Separator},
    {"ProtocolPopupMenu1", "ProtocolNamePanelItem1", u"Панель с наименованием", Check},
    {"ProtocolPopupMenu1", "", u"", Separator},
    {"ProtocolPopupMenu1", "CopyKodItem1", u"Копировать код", Item},
    // Adjustments of the position
    {"BazPopPopupMenu1", "EditPopravkaItem1", u"Редактировать поправку", Item},
    {"BazPopPopupMenu1", "ListAllPopravkiItem1", u"Список всех поправок", Item},
};

// These menus hang under no heading, so no Menu row creates them, yet rows of the table name them
// as parents. A new popup menu therefore needs its name here and its entries in kEntries. A name
// without rows would give an empty menu, while rows whose popup is not listed here would fail the
// parent assertion in build. The order of the names has no effect, since each menu is reached by
// name.
const char* const kPopupMenus[] = {
    "PopupMenu1",         "PopupMenu2",         "PopupMenu4",         "ZamenaResursPopupMenu1",
    "ProtocolPopupMenu1", "ProtocolPopupMenu2", "RaszenkiPopupMenu1", "BazPopPopupMenu1"};

} // namespace

// Meant to run once for an object: a second call would meet its own names in actions and add
// another set of menus to the window. Everything created here has the window as its direct or
// indirect parent, so Qt deletes it with the window, and the pointers kept in writing, menus and
// actions must not be used after that. There is no error result. A mistake in parents or names
// shows as a failed assertion, and because the table is constant, one start of a build with
// assertions checks each row.
void TForm1Menus::build(QMainWindow& window)
{
    // The group starts empty and no row of the table is put into it here. Members added later can
    // be disabled together with one call on the group, while each stays in its own menu; belonging
    // to a group does not change where an action is shown. The window owns the group.
    writing = new QActionGroup(&window);
    // A new QActionGroup is exclusive: ticking one checkable member would untick the others. With
    // None the members share only what is set on the group as a whole, and checkable ones keep
    // independent ticks.
    writing->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // This loop has to come before the table loop, which looks these menus up as parents. The
    // popup menus go into menus only. They get no entry in actions, because that lookup is filled
    // from the rows of the table.
    for (const char* name : kPopupMenus) {
        // The window is passed for ownership alone. A QMenu created this way belongs to no menu
        // bar and stays hidden until some code pops it up at a position, so build only prepares
        // it.
        auto* menu = new QMenu(&window);
        // The object name equals the key in menus, so the menu can also be found from the window
        // with findChild. Latin-1 is enough for the conversion, because the names are plain ASCII.
        menu->setObjectName(QString::fromLatin1(name));
        // The key is read back from the object, so the lookup and the object name cannot differ.
        // From here on a row may name this menu as its parent.
        menus.insert(menu->objectName(), menu);
    }
    // One pass is enough because parents precede their children. AddTekRayonItem1, for example,
    // lies below Edit1, ModifRayonsItem1, AddRayonsItem1 and AddTekRayonsItem1. When its row is
    // reached, those four Menu rows have been handled, and only the nearest, AddTekRayonsItem1,
    // has to be looked up. The depth of nesting therefore needs neither recursion nor a stack.
    for (const Entry& e : kEntries) {
        // An empty literal becomes an empty QString, which the lines below read as "the menu bar".
        // A parent is given by its name and never by its caption, so captions can be reworded
        // without touching the structure.
        const QString parentName = QString::fromLatin1(e.parent);
        // For a Menu row this one string ends up in four places: the object names of the menu and
        // of its action, and the keys in menus and actions. Other named rows use it for the action
        // and its key only.
        const QString name = QString::fromLatin1(e.name);
        // fromUtf16 without a length reads up to the terminating zero, which a u"" literal has,
        // and makes its own copy. Characters outside the Cyrillic alphabet, such as № in the
        // captions of View1, pass unchanged.
        const QString caption = QString::fromUtf16(e.caption);
        // Null can mean two things here: the menu bar, when the parent name is empty, or a name
        // that is not registered, since value() returns a null pointer for a missing key. The
        // lookup adds no entry for the missing name, as operator[] would. The assertion that
        // follows tells the two cases apart.
        QMenu* parent = parentName.isEmpty() ? nullptr : menus.value(parentName);
        // Catches a misspelled parent and a row placed above its parent. Q_ASSERT does nothing
        // when QT_NO_DEBUG is defined; a Menu row with an unknown parent would then land on the
        // menu bar, and a command or separator would be added through a null pointer. After a
        // change to the table, start a build with assertions once.
        Q_ASSERT(parentName.isEmpty() || parent);
        // Each of the three branches below sets it, so the naming and registering at the end of
        // the loop can treat submenus, separators and commands alike.
        QAction* action = nullptr;
        // A Menu row makes two objects, the QMenu that holds the children and the QAction that
        // shows it in the parent, so it needs steps the other kinds do not. Children are not
        // required: AddPosInOglavlItem1 has no rows of its own, and its submenu is empty when
        // build returns.
        if (e.flags & Menu) {
            // addMenu appends at the end, which turns the order of the rows into the order on the
            // screen, and it makes the new menu a child of the parent menu or of the bar.
            // menuBar() creates the bar if the window has none yet. Entries already on an existing
            // bar stay in front of the ones added here.
            QMenu* menu = parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption);
            // The menu and its action are separate objects and both receive the row's name, the
            // action further down. findChild must therefore be asked for the right type: QMenu for
            // the container, QAction for the entry that opens it.
            menu->setObjectName(name);
            // This has to happen before the next row is read, since the first child may follow
            // directly, as OpenNormBase1 follows File1. An equal key is replaced without notice.
            // If a Menu row took the name of a popup menu, later rows would go into the new menu
            // and the popup would stay empty; the uniqueness assertion below would not notice,
            // because popup names are not in actions.
            menus.insert(name, menu);
            // The action that stands for the submenu in its parent. With it in actions, the window
            // can hide or disable a whole submenu through the same lookup it uses for commands. It
            // is left enabled here, so the user can open a submenu and read its entries even while
            // all commands in it are still disabled.
            action = menu->menuAction();
        } else if (e.flags & Separator) {
            // A separator is a QAction too, so it keeps its place among the entries and can be
            // registered when its row has a name, as N48 in Action1 does. QMenu by default draws
            // neighbouring separators as one and hides those at either end, so a group whose
            // commands are hidden leaves no double line.
            action = parent->addSeparator();
        } else {
            // The action belongs to the menu and has no shortcut and no connection; triggering it
            // does nothing until the window connects it. A command offered in several menus has a
            // separate action in each. Enabling CopyNorma1 in the Edit1 menu, for instance, leaves
            // CopyNorma2 in PopupMenu2 disabled, so each one has to be wired.
            action = parent->addAction(caption);
            // The test gives 0 or 1 and converts to bool, so ordinary commands are set to not
            // checkable, which is also the default. A checkable entry such as ShowNPItem1 starts
            // without a tick. If its first state is set after toggled has been connected and
            // differs from that, the handler runs at once.
            action->setCheckable(e.flags & Check);
            // Only commands are disabled, neither submenus nor separators. It is an explicit
            // disable on the action itself, which Qt respects in groups: enabling a QActionGroup
            // does not wake a member that was disabled this way. A command without wiring
            // therefore stays grey whatever is done to a group it belongs to.
            action->setEnabled(false); // enabled where the window wires a command
        }
        // A nameless row is finished here: it is in its menu but cannot be looked up. Without this
        // test the second nameless separator would meet the empty key left by the first and fail
        // the assertion below; File1 alone has two of them.
        if (name.isEmpty())
            continue;
        // Besides serving findChild, the name lets one handler serve several entries and tell from
        // the object name of the sender which one was chosen. Captions are unsuitable for that:
        // "Обновить", for example, stands in both RaszenkiPopupMenu1 and PopupMenu2.
        action->setObjectName(name);
        // Names must differ across the menu bar and the popup menus together, because all rows
        // share this one lookup. Without the check a repeated name would replace the earlier
        // action here; that one would remain visible in its menu, but the window could no longer
        // reach it by name to connect or enable it.
        Q_ASSERT(!actions.contains(name));
        // When the loop ends, actions holds one entry for each named row: commands, submenus and
        // named separators. Code that walks through all of them must therefore expect more than
        // commands; isSeparator() and menu() on the action tell the kinds apart.
        actions.insert(name, action);
    }
}
