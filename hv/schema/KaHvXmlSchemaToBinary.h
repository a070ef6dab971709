#pragma once

#include "host/root/KaRxObject.h"
#include "host/root/KaStreamBuf.h"
#include "hv/schema/StringToIndexMap.h"

#include <map>
#include <string>
#include <vector>

class TiXmlElement;

/// Compiles one XML schema document into a binary scheme in memory. One instance compiles one document,
/// on one thread. Every failure is a `KaError`; nothing partial is handed out.
class KaHvXmlSchemaToBinary : public KaRxObject {
public:
    /// `root` is the document's root element ("xs:schema"); it must outlive the compile. The first class
    /// is written at once. Throws "Schema violation: type not found" when the root has no named child.
    void init(const TiXmlElement* root, const unsigned short& firstConditionIndex,
              const unsigned short& firstElementIndex, unsigned long baseOffset);
    /// The whole scheme, standing at its end.
    KaSmartPtr<KaStreamBuf> startConvert();

private:
    void convert();
    void walk(const TiXmlElement* element, int depth);
    /// The start of a class on the way down, its end on the way up.
    void stepToNextClass(const TiXmlElement* element, bool up);
    void elementProcessing(const TiXmlElement* element);
    void extensionProcessing(const TiXmlElement* element);
    void conditionProcessing(const TiXmlElement* element);
    void arrayProcessing(const TiXmlElement* element);
    void markProcessing(const TiXmlElement* element);
    void hexBinaryProcessing(const TiXmlElement* element);
    void closeBlock(std::uint8_t endKind);
    /// The version mark; true when it is the added form, which a default follows.
    bool writeClassVersion(const TiXmlElement* element);
    void writeDefalutValueForSimpleTypes(const TiXmlElement* element, int type);
    void conditionOperatorProcessing(const std::string& value);
    void writeSchemeContent();
    void conditioClassVersionProcessing(const TiXmlElement* element);
    void arrayClassVersionProcessing(const TiXmlElement* element);
    void writeCompareInfo(const TiXmlElement* element);
    void writeElementName(const TiXmlElement* element);
    void writeConditionElementName(const std::string& name);

    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) { put(value); }
    void i32(std::int32_t value) { put(value); }
    void u64(std::uint64_t value) { put(value); }
    void text(const std::string& value);
    template <class T>
    void put(T value);
    void patch(std::uint64_t at, std::uint64_t value);

    std::map<std::string, std::uint64_t> directory_;
    std::string className_;
    const TiXmlElement* root_ = nullptr;
    std::vector<std::uint64_t> placeholders_;
    std::uint64_t base_ = 0;
    StringToIndexMap<std::uint16_t> elementNames_, conditionNames_;
    std::vector<std::uint8_t> bytes_;
    bool initialized_ = false;
};
