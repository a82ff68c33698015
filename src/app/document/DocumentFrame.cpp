/*
 * Keeps one program-wide pointer to the registered frame, without owning it.
 */
#include "app/document/DocumentFrame.h"

namespace {
DocumentFrame* g_documentFrame = nullptr;
}

DocumentFrame* GetDocumentFrame()
{
    return g_documentFrame;
}

void SetDocumentFrame(DocumentFrame* frame)
{
    g_documentFrame = frame;
}
