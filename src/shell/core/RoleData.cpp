#include "shell/core/RoleData.h"

#include "engine/reflect/Reflect.h"

int64_t RoleData::userId = 0;
int32_t RoleData::userType = 0;
bool RoleData::privacyChecked = false;

bool Certificate::certificationNew = false;

ENGINE_REFLECT(RoleData) {
    type.Field("userId", &RoleData::userId)
        .Field("userType", &RoleData::userType)
        .Field("privacyChecked", &RoleData::privacyChecked);
}

ENGINE_REFLECT(Certificate) {
    type.Field("certificationNew", &Certificate::certificationNew);
}
