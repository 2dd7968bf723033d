// SPDX-License-Identifier: MIT
// TStrings in stored descriptions: the lines are the defined property "Strings", a list
// of strings ("Items.Strings = ( 'a' 'b' )"), written only when there are lines.
#include "platform/rtl/Lists.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

namespace vcl {

void TStrings::DefineProperties(TFiler* Filer) {
    Filer->DefineProperty(
        "Strings",
        [this](TReader& reader) {
            reader.ReadListBegin();
            Updating([&] {
                Clear();
                while (!reader.EndOfList())
                    Add(reader.ReadString());
            });
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i)
                writer.WriteString(Strings(i));
            writer.WriteListEnd();
        },
        Count() > 0);
}

} // namespace vcl
