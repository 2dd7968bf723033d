// SPDX-License-Identifier: MIT
// TPersistent: objects that copy with Assign and take part in stored descriptions;
// TFiler: what DefineProperties sees of the reader and writer.
#pragma once

#include "platform/rtl/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TReader;
class TWriter;
class TPersistent;

using TBytes = std::vector<std::uint8_t>;

// The stored description's reader or writer, as a persistent object's
// DefineProperties sees it: extra properties that have no published property.
class TFiler {
public:
    virtual ~TFiler() = default;
    // A property written as an ordinary value (list, string, integer, ...).
    virtual void DefineProperty(const String& name, std::function<void(TReader&)> readData,
                                std::function<void(TWriter&)> writeData, bool hasData) = 0;
    // A property written as binary data { ... }.
    virtual void DefineBinaryProperty(const String& name, std::function<void(const TBytes&)> readData,
                                      std::function<void(TBytes&)> writeData, bool hasData) = 0;
    // The object written before, to compare with (null: write against defaults).
    virtual TPersistent* Ancestor() const { return nullptr; }
};

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)
public:
    // Copies Source into this object. The base asks Source to do it (AssignTo);
    // a nil or unrelated source raises EConvertError "Cannot assign a X to a Y".
    virtual void Assign(TPersistent* Source);
    virtual String GetNamePath();

    // Public so that the stream reader and writer can reach them.
    virtual void DefineProperties(TFiler*) {}
    virtual TPersistent* GetOwner() { return nullptr; }

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

} // namespace vcl
