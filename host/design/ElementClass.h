#pragma once

#include "host/design/Fields.h"

// Declares a database class from one row: its name, its base, its type number and the list macro of
// its own fields (`KA_DG_NO_FIELDS` for none). The source defines it with `KA_DEFINE_CLASS`.
#define KA_DG_NO_FIELDS(F)

#define KA_DG_ELEMENT_CLASS(Class, Base, Type, FIELDS)                                                       \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        KA_DECLARE_CLASS(Class);                                                                             \
        HN_DB_FIELDS(FIELDS)                                                                                 \
        ElementTypes getElementType() const override { return Type; }                                        \
    }

/// In a class body: the class's type number.
#define KA_DG_DECLARE_TYPE(Type)                                                                             \
    ElementTypes getElementType() const override                                                             \
    {                                                                                                        \
        return Type;                                                                                         \
    }
