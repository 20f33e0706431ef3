#pragma once
// The numbered checks: one row a check, its number, its menu item and how it
// is made. The menu items of the rows are connected by the checks' window
// install; a number not listed has no check.

#include "checks/BaseCheck.h"

#include <memory>
#include <span>

struct CheckRow {
    int number;
    const char* item; // the menu item's system name
    std::unique_ptr<BaseCheck> (*make)();
};

class CheckRegistry {
public:
    static std::span<const CheckRow> Rows();
    static std::unique_ptr<BaseCheck> Make(int number);
};

// The checks, each in its file.
std::unique_ptr<BaseCheck> MakeCheck3();
std::unique_ptr<BaseCheck> MakeCheck4();
std::unique_ptr<BaseCheck> MakeCheck6();
std::unique_ptr<BaseCheck> MakeCheck7();
std::unique_ptr<BaseCheck> MakeCheck9();
std::unique_ptr<BaseCheck> MakeCheck10();
std::unique_ptr<BaseCheck> MakeCheck11();
std::unique_ptr<BaseCheck> MakeCheck12();
std::unique_ptr<BaseCheck> MakeCheck13();
std::unique_ptr<BaseCheck> MakeCheck14();
std::unique_ptr<BaseCheck> MakeCheck15();
std::unique_ptr<BaseCheck> MakeCheck16();
std::unique_ptr<BaseCheck> MakeCheck17();
std::unique_ptr<BaseCheck> MakeCheck18();
std::unique_ptr<BaseCheck> MakeCheck19();
std::unique_ptr<BaseCheck> MakeCheck20();
std::unique_ptr<BaseCheck> MakeCheck21();
std::unique_ptr<BaseCheck> MakeCheck22();
std::unique_ptr<BaseCheck> MakeCheck23();
std::unique_ptr<BaseCheck> MakeCheck24();
std::unique_ptr<BaseCheck> MakeCheck25();
std::unique_ptr<BaseCheck> MakeCheck26();
std::unique_ptr<BaseCheck> MakeCheck30();
std::unique_ptr<BaseCheck> MakeCheck31();
std::unique_ptr<BaseCheck> MakeCheck33();
std::unique_ptr<BaseCheck> MakeCheck34();
std::unique_ptr<BaseCheck> MakeCheck35();
std::unique_ptr<BaseCheck> MakeCheck36();
