#pragma once

#include <string>

class Interpreter;
class Element;
class SheetSet;

// Compiles every instrument's source and registers it as reader or writer
// of the channels it uses; then rebuilds the refresh list. Main thread,
// under decodeLock, so no decode sees half-built lists.
void buildChannelDependencies(SheetSet& sheets);

// Compiles one instrument's source (lexer, parser, single-reference check)
// without registering it. Used by the compile pass and by tools; returns
// why the source did not compile (empty when it did or when it is empty).
std::string compileElement(Element* instrument);

// Called by the decoder for each reader of a changed channel, under
// decodeLock (the interpreter is the decoder's).
void recalcNumber(Element* instrument, Interpreter& interpreter);
void recalcText(Element* instrument);

// Connects the decoder of the program's channel store to the two above.
void installRecalcTarget();
