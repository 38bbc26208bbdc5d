#!/usr/bin/env node
// Builds data/pinyin/pinyin.dat, the word dictionary behind Vintari's pinyin, from the npm
// package @pinyin-pro/data (ISC licence, see data/pinyin/LICENSE).
//
//   cd "$(mktemp -d)" && npm install @pinyin-pro/data@1.3.1 && \
//     node <project>/scripts/pinyin/generate.mjs node_modules/@pinyin-pro/data/json/complete.json \
//       <project>/data/pinyin/pinyin.dat
//
// Format (little-endian). The file carries its own index, so a program maps it and reads a
// header instead of indexing three hundred thousand words at every start:
//   header: "VPY3", u32 file size, then for each section a u32 count and a u32 offset:
//       syllables, characters, slots, words, then the CRC-32 (zlib's) of everything after the
//       header (44 bytes in all)
//   syllables: each as ASCII ending in NUL (tone marks removed, ü written as v)
//   characters (by code point): u32 code point, u16 syllable (its reading when it stands alone)
//   slots (4-aligned, a power of two, at most two thirds full): u32 offset of a word record, 0
//       for none; a word is found at FNV-1a-64 of its UTF-16 units modulo the count, or in the
//       first slot after that (going round) that holds it, before an empty one
//   words: u8 length in UTF-16 units (bit 7 set when the word reads other than its
//       characters alone), the UTF-16 units, u8 cost (-ln p × 8), and when bit 7 is set one
//       u16 syllable per character.
import { readFileSync, writeFileSync } from 'node:fs';

// zlib's CRC-32 (node's own arrives only in later versions).
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const [source, target] = process.argv.slice(2);
if (!source || !target) {
  console.error('usage: generate.mjs complete.json pinyin.dat');
  process.exit(2);
}
const dict = JSON.parse(readFileSync(source, 'utf8'));

function plain(syllable) {
  return syllable.normalize('NFD').replace(/u\u0308/g, 'v').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}
const isHan = (ch) => /\p{Script=Han}/u.test(ch);

// Words whose every character is Han and whose reading has one plain syllable per character.
const words = [];
for (const [word, value] of Object.entries(dict)) {
  const [reading, rate] = value;
  const chars = [...word];
  const syllables = reading.trim().split(/\s+/).map(plain);
  if (!chars.every(isHan) || syllables.length !== chars.length) continue;
  if (!syllables.every((s) => /^[a-z]+$/.test(s))) continue;
  if (!(rate > 0)) continue;
  words.push({ word, chars, syllables, rate });
}

// A character alone reads as its own entry; a character that has none takes the reading it
// has most often inside words, weighted by the words' frequencies.
const alone = new Map();
const inWords = new Map();
for (const w of words) {
  if (w.chars.length === 1) alone.set(w.chars[0], w.syllables[0]);
  w.chars.forEach((c, i) => {
    const tally = inWords.get(c) ?? new Map();
    tally.set(w.syllables[i], (tally.get(w.syllables[i]) ?? 0) + w.rate);
    inWords.set(c, tally);
  });
}
const defaults = new Map();
for (const [c, tally] of inWords) {
  defaults.set(c, alone.get(c) ?? [...tally.entries()].sort((a, b) => b[1] - a[1])[0][0]);
}

const syllableList = [...new Set([...defaults.values(), ...words.flatMap((w) => w.syllables)])].sort();
const syllableId = new Map(syllableList.map((s, i) => [s, i]));

// A section writer that knows where it is in the file.
const parts = [];
let size = 0;
const put = (b) => { parts.push(b); size += b.length; };
const u8 = (v) => put(Buffer.from([v]));
const u16 = (v) => { const b = Buffer.alloc(2); b.writeUInt16LE(v); put(b); };
const u32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v); put(b); };

const header = Buffer.alloc(44);
put(header);

const syllablesAt = size;
for (const s of syllableList) put(Buffer.from(s + '\0', 'ascii'));

const chars = [...defaults.keys()].sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
const charactersAt = size;
for (const c of chars) { u32(c.codePointAt(0)); u16(syllableId.get(defaults.get(c))); }

// The words first, to know their offsets; the slots are written before them.
const kept = words.filter((w) => w.word.length <= 127);
let capacity = 1;
while (capacity < Math.floor((kept.length * 3) / 2)) capacity *= 2;
while (size % 4 !== 0) u8(0);
const slotsAt = size;
const slots = new Uint32Array(capacity);
const wordsAt = slotsAt + capacity * 4;

function fnv1a(word) {
  let h = 1469598103934665603n;
  for (let i = 0; i < word.length; ++i) {
    h ^= BigInt(word.charCodeAt(i));
    h = (h * 1099511628211n) & 0xffffffffffffffffn;
  }
  return h;
}

const records = [];
let at = wordsAt;
for (const w of kept) {
  const units = Buffer.from(w.word, 'utf16le');
  const custom = w.chars.length > 1 && w.syllables.some((s, i) => s !== defaults.get(w.chars[i]));
  const record = [Buffer.from([(units.length / 2) | (custom ? 0x80 : 0)]), units,
                  Buffer.from([Math.max(0, Math.min(255, Math.round(-Math.log(w.rate) * 8)))])];
  if (custom) for (const s of w.syllables) { const b = Buffer.alloc(2); b.writeUInt16LE(syllableId.get(s)); record.push(b); }
  const bytes = Buffer.concat(record);
  let slot = Number(fnv1a(w.word) & BigInt(capacity - 1));
  while (slots[slot] !== 0) slot = (slot + 1) & (capacity - 1);
  slots[slot] = at;
  records.push(bytes);
  at += bytes.length;
}
const slotBytes = Buffer.alloc(capacity * 4);
slots.forEach((v, i) => slotBytes.writeUInt32LE(v, i * 4));
put(slotBytes);
for (const r of records) put(r);

header.write('VPY3', 0, 'ascii');
[size, syllableList.length, syllablesAt, chars.length, charactersAt, capacity, slotsAt, kept.length, wordsAt]
  .forEach((v, i) => header.writeUInt32LE(v, 4 + 4 * i));
const out = Buffer.concat(parts);
out.writeUInt32LE(crc32(out.subarray(header.length)), 40);
writeFileSync(target, out);
console.log(`${kept.length} words, ${chars.length} characters, ${syllableList.length} syllables, ${out.length} bytes`);
