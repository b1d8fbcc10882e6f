// An archive's member written out by liblhasa at a name (its folders made,
// its mode and times set).
extern "C" {
struct _LHAReader;
typedef void (*LHADecoderProgressCallback)(unsigned int, unsigned int, void*);
int lha_reader_extract(_LHAReader* reader, char* filename, LHADecoderProgressCallback callback, void* data);
}

bool unpackMember(_LHAReader* reader, char* name) { return lha_reader_extract(reader, name, nullptr, nullptr) != 0; }
