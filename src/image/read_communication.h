#pragma once

#include "image/image_header.h"
#include "image/objects_map.h"
#include "project/project_documents.h"
#include "project/error.h"

namespace tessaro {

// Fills the header from ParGen.xml. Without the document every value keeps its
// default. Can_Dev_Id, Can_Baud, Can_Set_Ope, Can_Net_Start, Can_Del_Net,
// Time_Out_SDO, Profi_ID and (objects map off) Profi_NB_IN and Profi_NB_OUT
// must be there as integers; the error names the element and why. Every other
// element that is missing or not an integer leaves its default.
Failure Read_Communication(const std::optional<CommunicationSettings>& settings, const ObjectsMap& map,
                           ImageHeader& header);

} // namespace tessaro
