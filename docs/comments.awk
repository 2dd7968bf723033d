# SPDX-License-Identifier: MIT
# Doxygen's input filter for the library's headers. A header documents a declaration
# with the plain // comment right above it, and the file with the comment that opens it;
# this hands both to doxygen as documentation, line for line, so warnings point at the
# real lines. Headings ("// ---- Hints ----", "// Published.") and licence lines stay
# plain comments.

function heading(line) {
    return line ~ /^[ \t]*\/\/ *-{3,}/ || line ~ /SPDX-License-Identifier/ || line ~ /^[ \t]*\/\/ *(Published|Public)[ .a-z]*$/
}

# Prints the comment lines held back; "next_line" is the line after them.
function flush(next_line,   i, line, doc, file_doc) {
    file_doc = !seen_code && next_line ~ /^#pragma once/
    doc = file_doc || (next_line !~ /^[ \t]*$/ && next_line !~ /^[ \t]*(#|\}|public:|protected:|private:|\/\*)/)
    for (i = 1; i <= held; i++) {
        line = buffer[i]
        if (doc && !heading(line)) sub(/\/\//, "///", line)
        print line
    }
    held = 0
    return file_doc
}

/^[ \t]*\/\// { buffer[++held] = $0; next }
{
    # The include guard means nothing to doxygen: its line closes the file's comment.
    if (flush($0)) print "/// @file"
    else print
    if ($0 !~ /^[ \t]*$/) seen_code = 1
}
END { flush("") }
