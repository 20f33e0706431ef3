#pragma once
// The base checks' commands: the engine run for a number, its result shown
// through the port Protocols.

class TForm1;

// "Пр&оверка"'s numbered check: the engine over the registry's check.
void RunCheckItem(TForm1& form, int number);
