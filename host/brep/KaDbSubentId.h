#pragma once

/// What kind of subentity a path names.
enum class KaDbSubentType : int { kNull = 0, kFace = 1, kEdge = 2, kVertex = 3 };

/// A subentity of a B-rep model: its type and its 1-based number (`KaIBrEntity::getSubentPath`).
class KaDbSubentId {
public:
    KaDbSubentId() = default;
    KaDbSubentId(KaDbSubentType type, long index) : type_(type), index_(index) {}

    KaDbSubentType type() const { return type_; }
    long index() const { return index_; }

private:
    KaDbSubentType type_ = KaDbSubentType::kNull;
    long index_ = 0;
};
