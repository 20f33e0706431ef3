#pragma once
// The ports the price checks call, handed to their install by the composition
// root and from there to each command.

class NumberedChecks;
class Protocols;
class ViewerWindows;

struct PriceCheckPorts {
    Protocols& protocols;     // the result of every check
    NumberedChecks& numbered; // the base checks run by number for the regions
    ViewerWindows& viewer;    // the name search in viewer №1
};
