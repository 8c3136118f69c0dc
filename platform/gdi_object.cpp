#include "platform/gdi_object.h"

#include "platform/pen.h"
#include "platform/qt/pen_pool.h"

using velto::qt::PenPool;

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (hObject == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = hObject;
    PenPool::instance().setOwner(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    PenPool& pool = PenPool::instance();
    if (handle != nullptr && pool.owner(handle) == this) pool.setOwner(handle, nullptr);
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    return ::DeleteObject(Detach());
}
