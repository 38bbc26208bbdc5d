#!/usr/bin/env node
// Builds data/pinyin/pinyin.dat, the word dictionary behind Vintari's pinyin, from the npm
// package @pinyin-pro/data (ISC licence, see data/pinyin/LICENSE).
//
//   cd "$(mktemp -d)" && npm install @pinyin-pro/data@1.3.1 && \
//     node <project>/scripts/pinyin/generate.mjs node_modules/@pinyin-pro/data/json/complete.json \
//       <project>/data/pinyin/pinyin.dat
//
// Format (little-endian):
//   "VPY1"
//   u32 syllable count, then each syllable as ASCII ending in NUL (tone marks removed,
//       ü written as v)
//   u32 character count, then per character (by code point): u32 code point, u16 syllable
//       (its reading when it stands alone)
//   u32 word count, then per word: u8 length in UTF-16 units (bit 7 set when the word reads
//       other than its characters alone), the UTF-16 units, u8 cost (-ln p × 8), and when bit
//       7 is set one u16 syllable per character.
import { readFileSync, writeFileSync } from 'node:fs';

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

const parts = [];
const u8 = (v) => parts.push(Buffer.from([v]));
const u16 = (v) => { const b = Buffer.alloc(2); b.writeUInt16LE(v); parts.push(b); };
const u32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v); parts.push(b); };

parts.push(Buffer.from('VPY1', 'ascii'));
u32(syllableList.length);
for (const s of syllableList) parts.push(Buffer.from(s + '\0', 'ascii'));

const chars = [...defaults.keys()].sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
u32(chars.length);
for (const c of chars) { u32(c.codePointAt(0)); u16(syllableId.get(defaults.get(c))); }

u32(words.length);
for (const w of words) {
  const units = Buffer.from(w.word, 'utf16le');
  if (units.length / 2 > 127) continue;
  const custom = w.chars.length > 1 && w.syllables.some((s, i) => s !== defaults.get(w.chars[i]));
  u8((units.length / 2) | (custom ? 0x80 : 0));
  parts.push(units);
  u8(Math.max(0, Math.min(255, Math.round(-Math.log(w.rate) * 8))));
  if (custom) for (const s of w.syllables) u16(syllableId.get(s));
}
const out = Buffer.concat(parts);
writeFileSync(target, out);
console.log(`${words.length} words, ${chars.length} characters, ${syllableList.length} syllables, ${out.length} bytes`);
