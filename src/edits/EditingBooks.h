#pragma once
// The reference books the editing commands' dialogs open, handed by the
// composition root; one left null (a smaller world) keeps its item off.

class OKPD2Book;
class ProductCodeDirectory;
class WorkKindCodes;

struct EditingBooks {
    ProductCodeDirectory* okp = nullptr; // the norm attribute dialogs' product codes
    WorkKindCodes* workKinds = nullptr;  // the reference books' work-kind codes
    OKPD2Book* okpd2 = nullptr;          // the reference books' OKPD2 book
};
