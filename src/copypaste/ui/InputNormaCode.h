#pragma once
// The code a norm is pasted under, asked in "Ввод новой расценки" (the
// instance made at start-up, or one of its own before that).

#include "copypaste/TForm1PasteNorma.h"

class QWidget;
class TForm1;

TForm1PasteNorma::AskCode InputNormaCode(TForm1& form, QWidget* owner);
