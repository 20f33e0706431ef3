#pragma once
// The choosers the open-base wizard runs after the base (and the contents
// book runs for a collection): region and zone (implemented by regions),
// collection (implemented by collections). Each answers 1 Next (the state is
// set), 0 Back, -1 Cancel; a chooser nobody provides answers -1.

#include <QByteArray>

class RayonChooser {
public:
    virtual ~RayonChooser() = default;
    virtual int SelectRayonDialog() = 0;
    virtual int SelectZonaDialog() = 0;
};

class SbornikChooser {
public:
    virtual ~SbornikChooser() = default;
    // The collection chooser.
    virtual int SelectSbornikDialog() = 0;
    // Makes the first collection of the base the current one.
    virtual void LoadSborniki() = 0;
    // Makes CurSbornik the collection TIP, SBOR of the base; 1 found, 0 not
    // (unchanged).
    virtual int SelectSbornik(const QByteArray& tip, const QByteArray& sbor) = 0;
};
