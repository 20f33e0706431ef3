#pragma once
// The reference books in the main window: the extended resource book window
// as the editing commands' ExtendedResursBook, which enables
// "Расширенный справочник ресурсов..." and
// "Переход к ресурсу в расширенный справочник ресурсов"; the work-kind codes
// as WorkKindCodes, which enables "Коды видов работ (СРО)..." and the
// position editor's "..." beside its code; the OKPD2 book as OKPD2Book,
// which enables "Справочник ОКПД2...", "Внести код ОКПД2..." and the "..."
// of the extra parameters; "Коды АВС", the ABC book, and "Цены по местным
// материалам", the zone editor TABCCodf; the three units books;
// "Редактирование ресурсов для кодов ОКП" (TfEditRes) with the re-sort of
// its table at the next closing of the base (ClosingTasks).

#include "references/ReferencesPorts.h"

class TForm1Window;

// The work-kind codes and the OKPD2 book alone (they need nothing installed
// before them), so that the composition root can hand them to the editing.
void ProvideReferenceBooks(TForm1Window& window);
void InstallReferencesWindow(TForm1Window& window, const ReferencesPorts& ports);
