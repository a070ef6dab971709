#pragma once

#include "host/root/KaRxObject.h"

// A small application, shared by the module test and the module that it loads.

class Shape : public KaRxObject {
public:
    KA_DECLARE_CLASS(Shape);
};

class Square : public Shape {
public:
    KA_DECLARE_CLASS(Square);
};

class CornerPE : public KaRxObject {
public:
    KA_DECLARE_CLASS(CornerPE);
    virtual int corner(int index) const = 0;
};
