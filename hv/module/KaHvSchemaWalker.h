#pragma once

#include "host/drawing/KaDbObjectId.h"
#include "hv/module/KaHvTypes.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>

class TiXmlDocument;
class TiXmlElement;

/// Walks an XSD schema in step with the values that a filer writes or reads: each value must match the
/// next schema item's type, and its element takes the item's name. Failures throw `KaError` with a
/// "Schema violation: ..." text. The owner keeps the documents; one thread.
class KaHvSchemaWalker {
public:
    struct SchemaStackFrame {
        TiXmlElement* element = nullptr;
        std::int32_t savedRemaining = 0;
    };

    KaDbDatabase* targetDatabase = nullptr;
    TiXmlDocument* document = nullptr;
    TiXmlElement* schemaRoot = nullptr;
    TiXmlElement* schemaCursor = nullptr;
    TiXmlElement* dataCursor = nullptr;
    std::deque<SchemaStackFrame> schemaStack;
    bool writing = true;
    std::queue<KaDbObjectId> ownedQueue;
    bool arrayLengthPending = false;
    std::int32_t arrayRemaining = 0;

    /// The first child of `schemaRoot` whose "name" is `name`; null when there is none.
    TiXmlElement* findDefinition(const char* name) const;
    /// Forgets the walk, so that the next value starts a definition afresh.
    void resetWalk();

    /// Moves to the next schema item that carries a value and checks it against `type`.
    void stepToNextSchemaItem(KaHv::TypesEnum type);
    /// Text of a value: an element named after the item, or, for a restricted type, its element's text.
    void writeScalar(const std::string& text);
    void writeCompound(std::initializer_list<std::pair<const char*, double>> coordinates);
    std::string readText() const;
    /// The "name" of the schema item reached; throws when it has none.
    const char* itemName() const;
    double readCoordinate();
    void writeSubobject(const char* typeName);
    const char* readSubobject(std::int32_t& index);

protected:
    enum class Next { Move, Examine, Leave, Found, Check, Done };

    ~KaHvSchemaWalker() = default;
    /// Gives the walk to the next value its full number of moves again. A group repeated as often as a
    /// count written earlier, or an item of an array, may hold no value, so one walk may run through as
    /// many passes or items as the count; each gets the moves of a whole walk.
    void renewStepBudget();
    /// Tags of a further vocabulary, examined before a tag counts as a plain container.
    virtual std::optional<Next> examineMore(KaHv::TypesEnum, bool&) { return std::nullopt; }

private:
    Next examine(KaHv::TypesEnum type, bool& returning);
    Next examineChoice(KaHv::TypesEnum type, bool returning);
    Next examineElement(KaHv::TypesEnum type, bool& returning);
    Next examineRestriction(KaHv::TypesEnum type, bool returning);
    Next examineExtension(bool returning);
    Next leave(bool& returning);
    Next enterNamedType(const char* typeName);
    void push(TiXmlElement* element);
    bool check() const;
    void enterChoice(TiXmlElement* choice, const char* typeName, const char* missingMessage,
                     const char* missingName);

    /// Reading: moves `dataCursor` on one element in document order, remembering where it was.
    void advanceData();

    // Reading: the element from which `dataCursor` last moved on.
    TiXmlElement* advancedFrom_ = nullptr;
    /// Indexes the definitions and counts the elements of `schemaRoot`, once for each schema.
    void indexSchema() const;
    const TiXmlElement* nextInSchema(const TiXmlElement* element) const;
    /// The moves one step may make.
    std::size_t stepBudget() const;
    // The moves left to the step in progress.
    std::size_t movesLeft_ = 0;

    // The definitions of `schemaRoot` by name, the first of a name winning, and the number of its
    // elements; made on the first lookup.
    mutable const TiXmlElement* indexedRoot_ = nullptr;
    mutable std::unordered_map<std::string, TiXmlElement*> definitions_;
    mutable std::size_t schemaElements_ = 0;
};
