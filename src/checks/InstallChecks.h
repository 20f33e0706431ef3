#pragma once
// The base checks' commands: the engine run for a number, its result shown
// through the port Protocols.

class Installation;
class TForm1;

// The ports the checks cannot work without, declared by their install.
void RequireCheckPorts(Installation& in);

// "Пр&оверка"'s numbered check: the engine over the registry's check.
void RunCheckItem(TForm1& form, int number);
