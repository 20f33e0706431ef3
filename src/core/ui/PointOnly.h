#pragma once
// A line edit of a number: a typed "," becomes ".".

class QLineEdit;

void PointOnly(QLineEdit* edit);
