// The program's string table: every text the user reads that is not part of a
// dialog or menu template. Texts are the program's 8-bit strings.
#pragma once

// The text of string `id`; empty for an unknown id.
const char* LoadResourceString(int id);
